#include "platform/base/zaokruzivanje_parno.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/zaokruzivanje.h"

namespace veltrano {

long double zaokruziParno(long double broj, int decimala) {
    if (decimala < 0) decimala = 0;
    if (broj == 0 || !std::isfinite(broj) || decimala >= 17) return zaokruzi(broj, decimala);
    // The number's fifteen significant digits, all of them after the point
    // too, so that a half is a 5 followed by nothing but zeros.
    const int eksponent = static_cast<int>(std::floor(std::log10(std::fabs(broj))));
    int sve = 14 - eksponent;
    if (sve < decimala + 1) sve = decimala + 1;
    if (sve > 18) sve = 18;
    const DecimalniZapis z = zaokruziDecimalno(broj, sve);
    const int kraj = z.cijelih + decimala;
    bool polovica = z.znamenke[kraj] == '5';
    for (int i = kraj + 1; polovica && i < z.cijelih + z.decimala; ++i)
        polovica = z.znamenke[i] == '0';
    const char zadnja = kraj > 0 ? z.znamenke[kraj - 1] : '0';
    if (!polovica || (zadnja - '0') % 2 != 0) return zaokruzi(broj, decimala);
    // An even last digit stays: the half is dropped.
    std::string tekst = z.negativan ? "-" : "";
    tekst.append(z.znamenke, static_cast<size_t>(z.cijelih));
    tekst += '.';
    tekst.append(z.znamenke + z.cijelih, static_cast<size_t>(decimala));
    tekst += '0';
    return std::strtold(tekst.c_str(), nullptr);
}

}  // namespace veltrano
