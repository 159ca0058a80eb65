namespace kv::data {}
