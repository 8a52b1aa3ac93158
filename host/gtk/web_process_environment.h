// The environment the host hands to its web processes, and takes back from
// the applications it starts for the user.
#pragma once

#include <gio/gio.h>

namespace talvo {

// JavaScriptCore reads its options from JSC_* variables when a process starts.
inline constexpr char kJitVariable[] = "JSC_useJIT";
inline bool jitSwitchIsOurs = false;

// Runs the page's JavaScript in the interpreter only, in the web processes
// started from now on. The JIT's code, compiler threads and their heaps were
// about 13 MiB of the web process's peak memory, while the page spends its
// time in layout and painting: start-up took the same CPU time and a year
// change about 10% more. A JSC_useJIT the user set wins.
inline void runWebProcessesWithoutJit() {
  jitSwitchIsOurs = g_getenv(kJitVariable) == nullptr;
  if (jitSwitchIsOurs) g_setenv(kJitVariable, "false", TRUE);
}

// Applications started for the user (a link's browser) get the user's own
// environment, without the host's engine switches.
inline void withoutEngineSwitches(GAppLaunchContext* launch) {
  if (jitSwitchIsOurs) g_app_launch_context_unsetenv(launch, kJitVariable);
}

}  // namespace talvo
