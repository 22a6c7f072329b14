/*
 * Writes dates in words and sheet titles in Croatian, English or German. naslovLista settles the
 * language, turns both dates into text through DatumJezikom and sets them into the sheet's title;
 * DatumJezikom takes the month's name from one of three tables. No state is kept between calls,
 * and in both functions an index other than Engleski and Njemacki comes out Croatian.
 */
#include "forms/gfi/gfi_pod/gfi_jezik.h"

#include <array>

namespace veltrano::gfi {
namespace {

constexpr std::array<const char16_t*, 12> kHr = {
    u"siječnja", u"veljače",  u"ožujka", u"travnja",   u"svibnja",   u"lipnja",
    u"srpnja",   u"kolovoza", u"rujna",  u"listopada", u"studenoga", u"prosinca"};
constexpr std::array<const char16_t*, 12> kEn = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<const char16_t*, 12> kDe = {
    u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
    u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};

// The date must be valid: an invalid QDate has month 0, which would index the table at -1.
// December, month 12, reads entry 11.
QString mjesec(const std::array<const char16_t*, 12>& m, const QDate& d) {
    return QString::fromUtf16(m[d.month() - 1]);
}

}  // namespace

// The range is checked before the subtraction, because month 0 would become a huge size_t. A
// caller can preset naziv and keep that text when the number is no month.
void mjesec_hrv(int mjesec, QString& naziv) {
    if (mjesec >= 1 && mjesec <= 12) naziv = QString::fromUtf16(kHr[size_t(mjesec - 1)]);
}
void mjesec_eng(int mjesec, QString& naziv) {
    if (mjesec >= 1 && mjesec <= 12) naziv = QString::fromUtf16(kEn[size_t(mjesec - 1)]);
}
void mjesec_njem(int mjesec, QString& naziv) {
    if (mjesec >= 1 && mjesec <= 12) naziv = QString::fromUtf16(kDe[size_t(mjesec - 1)]);
}

QString DatumJezikom(const QDate& d, int jezik) {
    const QString dan = QString::number(d.day()), godina = QString::number(d.year());
    if (jezik == Engleski) return mjesec(kEn, d) + u' ' + dan + u", " + godina;
    if (jezik == Njemacki) return dan + u". " + mjesec(kDe, d) + u' ' + godina;
    return dan + u". " + mjesec(kHr, d) + u' ' + godina + u'.';
}

NaslovLista naslovLista(List list, int jezik, const QDate& od, const QDate& do_) {
    // The language is replaced before the dates are formatted, so the period of this sheet is
    // Croatian too: with index 2 it still reads "za razdoblje od 1. siječnja 2024. do 31. prosinca
    // 2024."
    if (list == List::PodDop) jezik = Hrvatski;
    const QString o = DatumJezikom(od, jezik), d = DatumJezikom(do_, jezik);
    QString razdoblje;
    if (jezik == Engleski)
        razdoblje = u"for the period from " + o + u" to " + d;
    else if (jezik == Njemacki)
        razdoblje = u"für die Zeit vom " + o + u" bis zum " + d;
    else
        razdoblje = u"za razdoblje od " + o + u" do " + d;
    const bool en = jezik == Engleski, de = jezik == Njemacki;
    switch (list) {
        // A balance sheet shows the state on one day, so its second line uses the end date d alone
        // and leaves razdoblje unused.
        case List::PodBil:
            if (en) return {QStringLiteral("Balance Sheet"), u"As of " + d};
            if (de) return {QStringLiteral("Bilanz"), u"Stand zum " + d};
            return {QStringLiteral("Bilanca"), u"stanje na dan " + d};
        case List::Rdg:
            if (en) return {QStringLiteral("Profit and Loss Account"), razdoblje};
            if (de) return {QStringLiteral("Gewinn- und Verlustrechnung"), razdoblje};
            return {QStringLiteral("Račun dobiti i gubitka"), razdoblje};
        case List::PodDop:
            return {QStringLiteral("Dodatni podaci"), razdoblje};
        case List::PodNti:
            if (en) return {QStringLiteral("Statement of Cash Flows - Indirect Method"), razdoblje};
            if (de) return {QStringLiteral("Kapitalflussrechnung - Indirekte Methode"), razdoblje};
            return {QStringLiteral("Izvještaj o novčanom tijeku - Indirektna metoda"), razdoblje};
        case List::PodNtd:
            if (en) return {QStringLiteral("Statement of Cash Flows - Direct Method"), razdoblje};
            if (de) return {QStringLiteral("Kapitalflussrechnung - Direkte Methode"), razdoblje};
            return {QStringLiteral("Izvještaj o novčanom tijeku - Direktna metoda"), razdoblje};
    }
    // Reached only by a value cast from outside the enumeration, which gets two empty texts.
    return {};
}

}  // namespace veltrano::gfi
