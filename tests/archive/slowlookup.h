#pragma once
// Name lookups of the mail tests, answered by the test program itself: every other name goes to the
// system as usual.

namespace kv::test {

// Never answers in time: its lookup sleeps for half a minute and then fails.
inline constexpr const char* kNameNeverAnswered = "posta.bekleyen.test";
// Answers after kSlowAnswerMs with 127.0.0.1.
inline constexpr const char* kNameAnsweredLate = "posta.kurum.test";
inline constexpr int kSlowAnswerMs = 700;

} // namespace kv::test
