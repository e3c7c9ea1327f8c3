#include "server/gzip_check.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace server {
namespace {

std::uint32_t byteByByte(std::uint32_t check, std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(check, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

#if defined(__x86_64__)

/// The bytes read as a polynomial, highest power first, in the bit order of the check: a block of
/// sixteen is A = H·x⁶⁴ + L, with H in its first eight bytes. The block ahead of the next, B, is
/// worth A·x¹²⁸ + B, and A·x¹²⁸ ≡ H·(x¹⁹² mod P) + L·(x¹²⁸ mod P): two products of under 96 bits,
/// which take A's place. The constants are x¹⁹¹ and x¹²⁷ mod P with their bits reversed, whose
/// products fall in the block's bit order without a shift.
constexpr std::uint64_t FOLD_FIRST_HALF = 0x65673b4600000000;
constexpr std::uint64_t FOLD_SECOND_HALF = 0x9ba54c6f00000000;

/// The check of the bytes from a state of 0 depends only on their polynomial modulo P, so the
/// block left after the folding is checked byte by byte in their place, and the rest after it.
__attribute__((target("pclmul,sse2"))) std::uint32_t folded(std::uint32_t check,
                                                            std::string_view bytes) {
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    const __m128i constants = _mm_set_epi64x(static_cast<long long>(FOLD_SECOND_HALF),
                                             static_cast<long long>(FOLD_FIRST_HALF));
    // The state before the bytes, laid over their first four, leaves a state of 0.
    __m128i block = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                                  _mm_cvtsi32_si128(static_cast<int>(~check)));
    for (at += 16; end - at >= 16; at += 16) {
        const __m128i worth = _mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00),
                                            _mm_clmulepi64_si128(block, constants, 0x11));
        block = _mm_xor_si128(worth, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    }
    alignas(16) char left[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(left), block);
    const std::uint32_t ofLeft = byteByByte(0xffffffff, std::string_view(left, sizeof left));
    return byteByByte(ofLeft, std::string_view(at, static_cast<std::size_t>(end - at)));
}

bool canFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return can;
}

#endif

} // namespace

std::uint32_t gzipCheck(std::uint32_t check, std::string_view bytes) {
#if defined(__x86_64__)
    // Below two blocks, folding saves nothing.
    if (bytes.size() >= 32 && canFold()) {
        return folded(check, bytes);
    }
#endif
    return byteByByte(check, bytes);
}

} // namespace server
