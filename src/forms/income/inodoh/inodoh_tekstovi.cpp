#include "forms/income/inodoh/inodoh_tekstovi.h"

#include <iterator>

namespace veltrano::inodoh {

QStringList nasloviPrimatelja() {
    return {QStringLiteral("1. R.B."),
            QStringLiteral("2. Ime i prezime"),
            {},
            {},
            {},
            {},
            QStringLiteral("3. OIB primatelja primitka"),
            {},
            QStringLiteral("4. Oznaka države rezidentnosti\r[1]"),
            {},
            QStringLiteral("5. Porezni broj u državi rezidentnosti\r[2]"),
            {},
            {},
            QStringLiteral("6. IBAN računa u banci[3] (ako primatelj primitka ima otvoren "
                           "bankovni račun u inozemstvu)"),
            {},
            {},
            {}};
}

QStringList nasloviPrimitka() {
    return {
        {},
        QStringLiteral("7. Država"),
        QStringLiteral("8. Oznaka države / međunarodne organizacije isplatitelja primitka\r[1]"),
        QStringLiteral("9. Opis primitka\r[4]"),
        QStringLiteral("10. Oznaka vrste primitka\r[5]"),
        QStringLiteral("11. Vrsta primitka prema UIDO\r[6]"),
        QStringLiteral("12. Vrsta primitka prema OECD\r[7]"),
        QStringLiteral("13. Primitak"),
        QStringLiteral("14. Izdatak\r[8]"),
        QStringLiteral("15. Dohodak"),
        QStringLiteral("16. Uplaćeni porez i prirez u tuzemstvu"),
        QStringLiteral("17. Uplaćeni porez i prirez u inozemstvu\r[9,10]"),
        QStringLiteral("18. Potvrda o uplaćenom porezu   "),
        {},
        QStringLiteral("19. Metoda izbjegavanja dvostrukog oporezivanja\r[12]"),
        QStringLiteral("20. Iznos poreza koji se može uračunati"),
        QStringLiteral("21. Ukupno za povrat / uplatu")};
}

QStringList nasloviPotvrde() {
    return {QStringLiteral("18.1. Porezni obveznik raspolaže s potvrdom o plaćenom porezu\r[10]"),
            QStringLiteral("18.2. Porezni obveznik će potvrdu o plaćenom porezu dostaviti do "
                           "30.11.\r[10,11]")};
}

QString savjetDrzave() {
    return QStringLiteral(
        "1-Oznaka države rezidentnosti prema popisu \rkoji se objavljuje na Internet stranici "
        "\rPorezne uprave Republike Hrvatske");
}

QString savjetOecd() {
    return QStringLiteral(
        "6-Dohodak od nekretnina\r10-Dividende\r11-Kamate\r12-Naknade za autorska prava\r13-Dobit "
        "od otuđenja imovine\r14-Samostalna djelatnost\r15-Dohodak od nesamostalnog rada\r16-"
        "Naknada članova uprave\r17-Umjetnici i sportaši\r18-Mirovine\r19-Državna služba\r20-"
        "Studenti\r21-Ostali dohodak\r22-Imovina");
}

QString fusnota(int broj) {
    static const char16_t* const kFusnote[] = {
        u"Oznaka države upisuje se prema popisu oznaka država koji Porezna uprava objavljuje na "
        u"svojim internetskim stranicama.",
        u"Upisuje se porezni (identifikacijski) broj koji je primatelju primitka dodijelila "
        u"država čiji je rezident.",
        u"Upisuje se IBAN, odnosno broj računa primatelja primitka u inozemnoj banci; više "
        u"računa odvaja se znakom \";\".",
        u"Upisuje se kratak opis primitka (npr. plaća, mirovina, dividenda, kamata, najamnina).",
        u"Upisuje se oznaka vrste primitka iz priloga Šifarnik INO-DOH.",
        u"Upisuje se članak ugovora o izbjegavanju dvostrukog oporezivanja (UIDO) prema kojem se "
        u"primitak oporezuje.",
        u"Upisuje se broj članka Modela ugovora OECD-a (6 do 22) koji odgovara vrsti primitka.",
        u"Upisuju se izdaci koji se priznaju pri utvrđivanju dohotka od tog primitka (npr. "
        u"obvezni doprinosi plaćeni u inozemstvu).",
        u"Upisuje se porez i prirez plaćen u inozemstvu, preračunat u eure po srednjem tečaju "
        u"Hrvatske narodne banke na dan plaćanja.",
        u"Uplaćeni porez u inozemstvu dokazuje se potvrdom inozemnog poreznog tijela o plaćenom "
        u"porezu.",
        u"Porezni obveznik koji u vrijeme podnošenja izvješća nema potvrdu o plaćenom porezu "
        u"dostavlja je do 30. studenoga tekuće godine.",
        u"Upisuje se metoda izbjegavanja dvostrukog oporezivanja: I - izuzimanje, U - "
        u"uračunavanje.",
    };
    constexpr int kBroj = static_cast<int>(std::size(kFusnote));
    if (broj < 1 || broj > kBroj) return {};
    return QString::fromUtf16(kFusnote[broj - 1]);
}

QString tekstFusnota() {
    QStringList redci;
    for (int n = 1; !fusnota(n).isEmpty(); ++n)
        redci << QStringLiteral("[%1] %2").arg(n).arg(fusnota(n));
    return redci.join(u'\n');
}

QString tekstPropisa() {
    return QStringLiteral(
        "Zakon o porezu na dohodak\n"
        "Narodne novine, br. 115/16, 106/18, 121/19, 32/20, 138/20, 151/22 i 114/23.\n\n"
        "Pravilnik o porezu na dohodak\n"
        "Narodne novine, br. 10/17, 128/17, 106/18, 1/19, 80/19, 1/20, 74/20, 1/21, 112/22, "
        "156/22, 1/23 i 56/23; izvješće INO-DOH je njegov propisani obrazac.\n\n"
        "Uputa\n"
        "Izvješće INO-DOH podnose rezidenti o inozemnom dohotku i nerezidenti o tuzemnom "
        "dohotku koji se ne oporezuje u tuzemstvu, s podacima o porezu i prirezu plaćenom u "
        "tuzemstvu i inozemstvu, uz popis priloženih isprava.\n\n"
        "Izvor: Narodne novine, službeni list Republike Hrvatske.");
}

}  // namespace veltrano::inodoh
