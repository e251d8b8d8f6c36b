// A text member for records held by the million (evaluation lines): the short texts these
// hold (numbers, stations, positions) sit in the record itself, a longer one on the heap, so
// that a line needs a few bytes per text instead of the 32 of a std::string.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace veltrona {

// Bytes is the room the text takes in the record; up to Bytes - 1 bytes of text are kept
// there. Holds any bytes, NUL included.
template <std::size_t Bytes> class CShortText {
    static_assert(Bytes >= sizeof(char*) && Bytes <= 128);
    // The first byte tells inline text (low bit set, the length above it) from a pointer to a
    // heap block: new[] aligns its blocks, so a pointer's lowest byte has the low bit clear.
    static_assert(std::endian::native == std::endian::little);

public:
    CShortText() noexcept { m_bytes[0] = kInline; }
    explicit CShortText(std::string_view text) { Set(text); }
    CShortText(const CShortText& other) { Set(other.View()); }
    CShortText(CShortText&& other) noexcept {
        std::memcpy(m_bytes, other.m_bytes, Bytes);
        other.m_bytes[0] = kInline;
    }
    CShortText& operator=(const CShortText& other) {
        if (this != &other)
            *this = other.View();
        return *this;
    }
    CShortText& operator=(CShortText&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(m_bytes, other.m_bytes, Bytes);
            other.m_bytes[0] = kInline;
        }
        return *this;
    }
    CShortText& operator=(std::string_view text) {
        CShortText made(text); // text may lie in this object's own heap block
        return *this = std::move(made);
    }
    ~CShortText() { Release(); }

    std::string_view View() const noexcept {
        if (IsInline())
            return {reinterpret_cast<const char*>(m_bytes + 1), static_cast<std::size_t>(m_bytes[0] >> 1)};
        const char* block = Heap();
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        return {block + sizeof size, size};
    }
    operator std::string_view() const noexcept { return View(); }
    std::string Str() const { return std::string(View()); }
    bool empty() const noexcept { return View().empty(); }
    std::size_t size() const noexcept { return View().size(); }
    void clear() noexcept {
        Release();
        m_bytes[0] = kInline;
    }

    friend bool operator==(const CShortText& a, std::string_view b) noexcept { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CShortText& text) { return out << text.View(); }

private:
    static constexpr unsigned char kInline = 1;

    bool IsInline() const noexcept { return (m_bytes[0] & 1U) != 0; }
    char* Heap() const noexcept {
        char* block = nullptr;
        std::memcpy(&block, m_bytes, sizeof block);
        return block;
    }
    void Set(std::string_view text) {
        if (text.size() < Bytes) {
            m_bytes[0] = static_cast<unsigned char>(text.size() << 1 | kInline);
            if (!text.empty())
                std::memcpy(m_bytes + 1, text.data(), text.size());
            return;
        }
        const std::size_t size = text.size();
        char* block = new char[sizeof size + size];
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, text.data(), size);
        std::memcpy(m_bytes, &block, sizeof block);
    }
    void Release() noexcept {
        if (!IsInline())
            delete[] Heap();
    }

    unsigned char m_bytes[Bytes];
};

} // namespace veltrona
