#pragma once

// How long a wait for something that must come may take: a loaded CI machine
// running a web-view test beside us can stall a process for seconds.
inline constexpr int ruimeWacht = 15'000;
