#pragma once

#include <functional>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Testing {

// Runs `work` on a thread of its own that the file permissions bind as they bind an ordinary
// user, even under the superuser (as CI runs): the thread drops the capabilities that
// override them from its effective set. Linux keeps capabilities per thread, so the rest of
// the test keeps its own. False, with `work` not run, when they cannot be dropped.
inline bool RunWithoutPermissionOverride(const std::function<void()>& work) {
    bool dropped = false;
    std::thread worker([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, data) != 0) return;
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            data[capability / 32].effective &= ~(1u << (capability % 32));
        }
        if (::syscall(SYS_capset, &header, data) != 0) return;
        dropped = true;
        work();
    });
    worker.join();
    return dropped;
}

}  // namespace Testing
