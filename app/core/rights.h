#pragma once
// Rights codes of user accounts and what they allow on the main window.
//
// "0" full rights, "1" incoming documents only, "2" outgoing documents only, "3" read-only user
// of one department; any other text (" 1", "01", "", "7") counts as "0". A code is applied to the
// main window's named controls as an ordered list of steps over their stored state (everything
// enabled and shown, except `kapat2` and `BtnDokuman`, which are stored hidden).
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kv::core {

enum class RightsSet { Full, Incoming, Outgoing, Department };

// Exact text comparison with "0", "1", "2" and "3"; anything else is Full.
RightsSet rightsSetFor(const QString& code);

// Names of the two tabs of the main window, as used in the steps.
inline constexpr const char* kTabIncoming = "tab0";
inline constexpr const char* kTabOutgoing = "tab1";

struct RightsStep {
    enum Kind { Enable, Disable, Show, Hide, Select };
    Kind kind;
    QStringList controls;
};

// The steps of a code's set, in the order they are applied.
QList<RightsStep> rightsSteps(const QString& code);

// Every control that some set touches (tabs included).
QStringList rightsControlNames();

// The state of the named controls once a code has been applied on the stored state.
class ControlRights {
public:
    ControlRights(); // stored state, no code applied
    static ControlRights forCode(const QString& code);

    bool enabled(const QString& control) const;
    bool visible(const QString& control) const;
    // Enabled and shown: the user can reach it.
    bool usable(const QString& control) const { return enabled(control) && visible(control); }
    // 0 incoming, 1 outgoing.
    int selectedTab() const { return m_selectedTab; }

    void apply(const RightsStep& step);
    // Applies the steps of a code's set, in their order.
    void applyCode(const QString& code);

private:
    QMap<QString, bool> m_enabled;
    QMap<QString, bool> m_visible;
    int m_selectedTab = 0;
};

} // namespace kv::core
