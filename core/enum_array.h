// An array indexed by one enum class only, so that an index counted in one order can never
// reach into an array counted in another. An enum opts in by giving its count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace veltrona {

// Number of enumerators of E (0 to count - 1); every enum used with EnumArray specialises it.
template <class E> inline constexpr int kEnumCount = 0;

template <class E> constexpr std::size_t Index(E value) {
    return static_cast<std::size_t>(value);
}

// Every enumerator of E in its order, for range-for loops.
template <class E> constexpr std::array<E, kEnumCount<E>> AllOf() {
    std::array<E, kEnumCount<E>> all{};
    for (int i = 0; i < kEnumCount<E>; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<E>(i);
    return all;
}
template <class E> inline constexpr std::array<E, kEnumCount<E>> kAll = AllOf<E>();

// An aggregate: `EnumArray<E, float> values{}` zeroes, `= {1, 2, 3}` fills in enum order.
template <class E, class T> struct EnumArray {
    using value_type = T;
    using iterator = typename std::array<T, kEnumCount<E>>::iterator;
    using const_iterator = typename std::array<T, kEnumCount<E>>::const_iterator;

    std::array<T, kEnumCount<E>> items;

    constexpr T& operator[](E e) { return items[Index(e)]; }
    constexpr const T& operator[](E e) const { return items[Index(e)]; }

    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    static constexpr std::size_t size() { return static_cast<std::size_t>(kEnumCount<E>); }
    constexpr void fill(const T& value) { items.fill(value); }

    friend bool operator==(const EnumArray&, const EnumArray&) = default;
};

// One flag per enumerator of E in one bit each, for records held by the million, where an
// EnumArray<E, bool> would take a byte per flag. `flags[e] = true` sets one.
template <class E> class EnumFlags {
    static_assert(kEnumCount<E> <= 32);
    using Bits = std::conditional_t<kEnumCount<E> <= 8, std::uint8_t,
                                    std::conditional_t<kEnumCount<E> <= 16, std::uint16_t, std::uint32_t>>;

public:
    class Reference {
    public:
        Reference(Bits& bits, Bits mask) : m_bits(bits), m_mask(mask) {}
        Reference& operator=(bool set) {
            m_bits = static_cast<Bits>(set ? m_bits | m_mask : m_bits & ~m_mask);
            return *this;
        }
        operator bool() const { return (m_bits & m_mask) != 0; }

    private:
        Bits& m_bits;
        Bits m_mask;
    };

    constexpr bool operator[](E e) const { return (m_bits & Mask(e)) != 0; }
    Reference operator[](E e) { return Reference(m_bits, Mask(e)); }

    friend bool operator==(const EnumFlags&, const EnumFlags&) = default;

private:
    static constexpr Bits Mask(E e) { return static_cast<Bits>(1U << Index(e)); }
    Bits m_bits = 0;
};

} // namespace veltrona
