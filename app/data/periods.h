#pragma once
// The periods list (table donemler) as the periods window shows it.
#include "data/database.h"

namespace kv::data {

// Every period, newest first: the list of the periods window.
Statement periodsListStatement();

} // namespace kv::data
