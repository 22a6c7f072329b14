#include "platform/base/zaokruzivanje.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/base/error.h"

namespace veltrano {
namespace {

// Significant digits trusted in a computed amount: a double carries a little
// under 16, so the 15th digit is the last that is never binary noise.
constexpr int kPreciznost = 15;
// A long double carries a little over 19; very large amounts may use up to 18.
constexpr int kNajvecaPreciznost = 18;
constexpr long double kPrevelik = 1e36L;

// Mantissa digits (without sign and point) and the decimal exponent of the
// number written with `preciznost` significant digits.
int znamenkeIEksponent(long double broj, int preciznost, char* znamenke) {
    char buf[64];
    std::to_chars_result r;
    if (preciznost <= kPreciznost) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(broj),
                          std::chars_format::scientific, preciznost - 1);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, broj, std::chars_format::scientific,
                          preciznost - 1);
    }
    const char* p = buf;
    if (*p == '-') ++p;
    int n = 0;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p != '.') znamenke[n++] = *p;
    }
    int eksponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, eksponent);
    return eksponent;
}

}  // namespace

DecimalniZapis zaokruziDecimalno(long double broj, int decimala) {
    if (decimala < 0) decimala = 0;
    if (decimala > 18) decimala = 18;
    if (!std::isfinite(broj)) throw Error(QStringLiteral("Iznos nije ispravan broj."));
    if (std::fabs(broj) >= kPrevelik) throw Error(QStringLiteral("Broj je prevelik."));

    DecimalniZapis z;
    z.decimala = decimala;
    // The digits of the rounded number times 10^decimala, most significant first.
    char cijeli[64];
    int duljina = 0;
    if (broj != 0) {
        char mantisa[32];
        int eksponent = znamenkeIEksponent(broj, kPreciznost, mantisa);
        int preciznost = kPreciznost;
        // Digits up to the one that decides the half.
        const int potrebno = eksponent + decimala + 2;
        if (potrebno > kPreciznost) {
            preciznost = potrebno < kNajvecaPreciznost ? potrebno : kNajvecaPreciznost;
            eksponent = znamenkeIEksponent(broj, preciznost, mantisa);
        }
        const int zadrzati = eksponent + 1 + decimala;
        bool gore = zadrzati == 0 && mantisa[0] >= '5';
        if (zadrzati > 0) {
            for (int i = 0; i < zadrzati; ++i)
                cijeli[duljina++] = i < preciznost ? mantisa[i] : '0';
            gore = zadrzati < preciznost && mantisa[zadrzati] >= '5';
        }
        if (gore) {
            int i = duljina - 1;
            while (i >= 0 && cijeli[i] == '9') cijeli[i--] = '0';
            if (i >= 0) {
                ++cijeli[i];
            } else {
                std::memmove(cijeli + 1, cijeli, duljina);
                cijeli[0] = '1';
                ++duljina;
            }
        }
        z.negativan = broj < 0;
    }
    // At least one digit before the point.
    const int nula = decimala + 1 - duljina;
    if (nula > 0) {
        std::memmove(cijeli + nula, cijeli, duljina);
        std::memset(cijeli, '0', nula);
        duljina += nula;
    }
    int pocetak = 0;
    while (duljina - pocetak > decimala + 1 && cijeli[pocetak] == '0') ++pocetak;
    z.cijelih = duljina - pocetak - decimala;
    std::memcpy(z.znamenke, cijeli + pocetak, duljina - pocetak);

    bool sveNule = true;
    for (int i = 0; i < duljina - pocetak && sveNule; ++i) sveNule = z.znamenke[i] == '0';
    if (sveNule) z.negativan = false;
    return z;
}

long double zaokruzi(long double broj, int decimala) {
    const DecimalniZapis z = zaokruziDecimalno(broj, decimala);
    const int n = z.cijelih + z.decimala;
    long double rezultat;
    if (n <= 19) {
        // Both the digits and the power of ten are exact in a long double, so
        // one division gives the nearest value.
        std::uint64_t m = 0;
        for (int i = 0; i < n; ++i) m = m * 10 + static_cast<std::uint64_t>(z.znamenke[i] - '0');
        long double potencija = 1;
        for (int i = 0; i < z.decimala; ++i) potencija *= 10;
        rezultat = static_cast<long double>(m) / potencija;
    } else {
        char buf[96];
        std::memcpy(buf, z.znamenke, n);
        int k = n;
        buf[k++] = 'e';
        buf[k++] = '-';
        k = static_cast<int>(std::to_chars(buf + k, buf + sizeof buf, z.decimala).ptr - buf);
        std::from_chars(buf, buf + k, rezultat);
    }
    return z.negativan ? -rezultat : rezultat;
}

}  // namespace veltrano
