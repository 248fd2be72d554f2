#pragma once
// Little-endian integers in byte buffers, as the program's binary files store them.
#include <cstdint>
#include <string>

inline std::uint16_t ReadUint16Le(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadUint32Le(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int16_t ReadInt16Le(const void* at) { return static_cast<std::int16_t>(ReadUint16Le(at)); }
inline std::int32_t ReadInt32Le(const void* at) { return static_cast<std::int32_t>(ReadUint32Le(at)); }

// Writes the low `size` bytes of the value, lowest first.
inline void WriteLe(char* at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void AppendLe(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
