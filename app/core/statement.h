#pragma once
// A statement of the data layer with its bound values, as callers above it hand one on (the rows of
// a printed register).
#include <QString>
#include <QVariantList>

namespace kv::core {

struct Statement {
    QString sql;
    QVariantList binds;
};

} // namespace kv::core
