/*
 * Maps a rights code to one of four sets and each set to an ordered list of steps. It then replays
 * those steps on a ControlRights state that starts from the stored defaults. Steps only overwrite
 * entries, so a later step wins over an earlier one for the same control, and controls a set does
 * not touch keep their defaults.
 */
#include "core/rights.h"

namespace kv::core {

RightsSet rightsSetFor(const QString& code)
{
    if (code == QLatin1String("0"))
        return RightsSet::Full;
    if (code == QLatin1String("1"))
        return RightsSet::Incoming;
    if (code == QLatin1String("2"))
        return RightsSet::Outgoing;
    if (code == QLatin1String("3"))
        return RightsSet::Department;
    // Any unknown code ends here, with the same result as "0".
    return RightsSet::Full;
}

namespace {

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

RightsStep step(RightsStep::Kind kind, std::initializer_list<const char*> controls)
{
    return {kind, names(controls)};
}

} // namespace

QList<RightsStep> rightsSteps(const QString& code)
{
    using K = RightsStep::Kind;
    switch (rightsSetFor(code)) {
    case RightsSet::Full:
        // Full enables both buttons, both menus and both tabs and selects the incoming tab; it
        // never shows or hides, so kapat2 and BtnDokuman stay hidden.
        return {step(K::Enable, {"MyButton1"}), step(K::Enable, {"mnug"}),      step(K::Enable, {kTabOutgoing}),
                step(K::Select, {kTabIncoming}), step(K::Enable, {"MyButton2"}), step(K::Enable, {"mnuge"}),
                step(K::Enable, {kTabIncoming})};
    case RightsSet::Incoming:
        return {step(K::Disable, {"MyButton1"}), step(K::Disable, {"mnug"}), step(K::Disable, {kTabOutgoing}),
                step(K::Select, {kTabIncoming}), step(K::Disable, {"ydk2"}), step(K::Disable, {"pers"}),
                step(K::Disable, {"sn"}),        step(K::Disable, {"ysk"})};
    case RightsSet::Outgoing:
        return {step(K::Disable, {"MyButton2"}), step(K::Disable, {"mnuge"}), step(K::Disable, {kTabIncoming}),
                step(K::Select, {kTabOutgoing}), step(K::Disable, {"ydk2"}),  step(K::Disable, {"pers"}),
                step(K::Disable, {"sn"}),        step(K::Disable, {"ysk"})};
    case RightsSet::Department:
        // Department has no Select step, so the selected tab stays what it was before the code was
        // applied (0 for a fresh state).
        return {step(K::Disable, {"MyButton2"}),
                step(K::Disable, {"MyButton1"}),
                step(K::Disable, {"BtnDokuman"}),
                step(K::Hide, {"MyButton4"}),
                step(K::Show, {"kapat2"}),
                step(K::Disable, {"ydk1", "ydk2", "pers", "sn", "ysk"}),
                step(K::Disable, {"dz1", "sil1", "dby"}),
                step(K::Disable, {"dz2", "sil2", "dbys"})};
    }
    // Reached only for a value outside the four sets, which gives no steps.
    return {};
}

QStringList rightsControlNames()
{
    return names({"MyButton2", "MyButton1", "BtnDokuman", "MyButton4", "kapat2", "mnuge", "mnug", "ydk1", "ydk2",
                  "pers", "sn", "ysk", "dz1", "sil1", "dby", "dz2", "sil2", "dbys", kTabIncoming, kTabOutgoing});
}

ControlRights::ControlRights()
{
    // Every control that a set touches starts enabled and visible, so each one has an explicit
    // entry in both maps.
    for (const QString& n : rightsControlNames()) {
        m_enabled.insert(n, true);
        m_visible.insert(n, true);
    }
    m_visible[QStringLiteral("kapat2")] = false;
    m_visible[QStringLiteral("BtnDokuman")] = false;
}

ControlRights ControlRights::forCode(const QString& code)
{
    ControlRights r;
    r.applyCode(code);
    return r;
}

void ControlRights::applyCode(const QString& code)
{
    for (const RightsStep& s : rightsSteps(code))
        apply(s);
}

// A name outside rightsControlNames has no entry and reads as enabled and visible.
bool ControlRights::enabled(const QString& control) const { return m_enabled.value(control, true); }

bool ControlRights::visible(const QString& control) const { return m_visible.value(control, true); }

void ControlRights::apply(const RightsStep& step)
{
    for (const QString& c : step.controls) {
        switch (step.kind) {
        case RightsStep::Enable: m_enabled[c] = true; break;
        case RightsStep::Disable: m_enabled[c] = false; break;
        case RightsStep::Show: m_visible[c] = true; break;
        case RightsStep::Hide: m_visible[c] = false; break;
        // Select leaves the enabled and visible maps alone; any name other than the outgoing tab
        // selects tab 0.
        case RightsStep::Select: m_selectedTab = (c == QLatin1String(kTabOutgoing)) ? 1 : 0; break;
        }
    }
}

} // namespace kv::core
