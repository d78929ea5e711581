#pragma once
// Reading one print job whole. The page layout needs the widest line before the first
// page, so the job is held in memory; its size is limited so that memory stays bounded.
#include <cstddef>
#include <string>

namespace pdf {

inline constexpr std::size_t kMaxJobBytes = std::size_t{16} << 20;  // 16 MiB
inline constexpr const char* kMaxJobText = "16 MiB";

enum class ReadOutcome { kRead, kTooLarge, kFailed };

// Reads the file descriptor to its end into bytes. Stops as soon as the job is known to be
// larger than kMaxJobBytes (kTooLarge); kFailed leaves the reason in errno.
ReadOutcome ReadJob(int fd, std::string& bytes);

}  // namespace pdf
