// The fuzzer's bytes read as a sequence of small decisions; past the end every read gives 0, so
// any prefix of an input is itself a complete input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessivar::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool done() const { return pos_ >= size_; }
  std::uint8_t byte() { return done() ? 0 : data_[pos_++]; }
  // A value below `bound` (which must not be 0).
  std::size_t below(std::size_t bound) { return byte() % bound; }
  // Up to `length` raw bytes, fewer at the end of the input.
  std::string_view bytes(std::size_t length) {
    const std::size_t start = pos_ < size_ ? pos_ : size_;
    const std::size_t taken = length < size_ - start ? length : size_ - start;
    pos_ = start + taken;
    return {reinterpret_cast<const char*>(data_ + start), taken};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace tessivar::fuzz
