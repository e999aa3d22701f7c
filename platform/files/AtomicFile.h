#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes `bytes` as the whole new content of `target`: into a temporary file beside it, flushed
// and checked, then renamed over the target. A crash or a full disk leaves the old file as it
// was. Missing parent folders are created. False when anything failed (the target untouched).
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace platform
