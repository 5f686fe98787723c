/*
 * Clears the folder's write bits and this thread's permission override together, then puts owner
 * access and the override back on destruction. A test asks inForce() before relying on writes
 * being refused.
 */
#pragma once
// A folder made read-only for as long as this lives. Root writes anywhere through its override of file
// permissions, so this thread sets that privilege aside meanwhile.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gs::test {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::filesystem::path& dir) : dir_(dir) {
        namespace fs = std::filesystem;
        setOverride(false);
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    ~ReadOnlyFolder() {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        // Raising the override again works because only the effective set was lowered; the
        // permitted set still holds it.
        setOverride(true);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Tries to create a file, since the mode bits alone don't tell whether this thread is bound by
    // them. If the folder is still writable, the file "probe" stays in it.
    bool inForce() const {
        std::ofstream probe(dir_ / "probe");
        return !probe.is_open();
    }

  private:
    static void setOverride(bool on) {
        // Version 3 splits the capabilities over two 32-bit words, hence two data structs; pid 0
        // means the calling thread. CAP_DAC_OVERRIDE is 1, so it is bit 1 of word 0.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        if (syscall(SYS_capget, &header, caps) != 0) return;
        const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
        if (on) {
            caps[CAP_DAC_OVERRIDE / 32].effective |= caps[CAP_DAC_OVERRIDE / 32].permitted & bit;
        } else {
            caps[CAP_DAC_OVERRIDE / 32].effective &= ~bit;
        }
        syscall(SYS_capset, &header, caps);
    }
    std::filesystem::path dir_;
};

}  // namespace gs::test
