#pragma once

#include <QTest>

// How long a wait for something that must come may take: a loaded CI machine
// running a web-view test beside us can stall a process for seconds.
inline constexpr int ruimeWacht = 15'000;

// A web view's first load starts Chromium's own processes; on two busy cores
// that has taken over 10 s.
inline constexpr int webWacht = 60'000;

// QtTest's waits that name no time of their own give up after 5 s, which two
// busy cores overran; here they wait as long as every other wait of the kit.
// A wait that succeeds ends as soon as its condition holds, so only a failing
// test takes longer. Every test file gets this through TijdelijkThuis.h.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ruimeWacht)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ruimeWacht)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ruimeWacht)
