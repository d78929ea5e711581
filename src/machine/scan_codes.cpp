/*
 * Prints a key for reading; the casts make its code appear as a number, since a uint8_t would
 * print as a character.
 */
#include "machine/scan_codes.h"

#include <ostream>

namespace machine {

std::ostream& operator<<(std::ostream& out, const Key& key) {
  if (key.extended) return out << "{0 " << static_cast<int>(key.code) << "}";
  return out << "{" << static_cast<int>(key.code) << "}";
}

}  // namespace machine
