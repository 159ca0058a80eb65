/*
 * Returns the statement that lists every period, newest year first.
 */
#include "data/periods.h"

namespace kv::data {

Statement periodsListStatement()
{
    return {QStringLiteral("SELECT \"yil\" FROM \"donemler\" ORDER BY \"yil\" DESC"), {}};
}

} // namespace kv::data
