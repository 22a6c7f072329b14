#include "common/broj_u_rijeci.h"

#include <algorithm>
#include <cmath>

#include "platform/base/zaokruzivanje.h"

namespace veltrano {
namespace {

const char16_t* const kJediniceMuske[10] = {u"",    u"jedan", u"dva",   u"tri",  u"četiri",
                                            u"pet", u"šest",  u"sedam", u"osam", u"devet"};
const char16_t* const kDesetice[10] = {u"",          u"",         u"dvadeset", u"trideset",
                                       u"četrdeset", u"pedeset",  u"šezdeset", u"sedamdeset",
                                       u"osamdeset", u"devedeset"};
const char16_t* const kStotice[10] = {u"",       u"sto",   u"dvjesto",  u"tristo",  u"četiristo",
                                      u"petsto", u"šesto", u"sedamsto", u"osamsto", u"devetsto"};

int znamenka(const QString& t, int i) {
    return t[i].unicode() - u'0';
}

// The last two digits of a three-digit group as a number.
int zadnjeDvije(const QString& grupa) {
    return znamenka(grupa, 1) * 10 + znamenka(grupa, 2);
}

}  // namespace

QString TroznamenkastoURijeci(const QString& znamenke, bool zenski) {
    if (znamenke.size() != 3 || !std::all_of(znamenke.begin(), znamenke.end(),
                                             [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    if (znamenke == u"000") return QStringLiteral("nula");
    const int s = znamenka(znamenke, 0), d = znamenka(znamenke, 1), j = znamenka(znamenke, 2);
    QString rezultat;
    if (zenski && j == 1)
        rezultat = QStringLiteral("jedna");
    else if (zenski && j == 2)
        rezultat = QStringLiteral("dvije");
    else
        rezultat = QString::fromUtf16(kJediniceMuske[j]);
    if (d == 1) {
        switch (j) {
            case 0:
                rezultat = QStringLiteral("deset");
                break;
            case 1:
                rezultat = QStringLiteral("jedanaest");
                break;
            case 2:
                rezultat = QStringLiteral("dvanaest");
                break;
            case 4:
                rezultat = QStringLiteral("četrnaest");
                break;
            case 6:
                rezultat = QStringLiteral("šesnaest");
                break;
            default:
                rezultat += QStringLiteral("naest");
                break;
        }
    }
    rezultat.prepend(QString::fromUtf16(kDesetice[d]));
    rezultat.prepend(QString::fromUtf16(kStotice[s]));
    return rezultat;
}

QString DesniDio(const QString& tekst, int broj) {
    return broj >= tekst.size() ? tekst : tekst.right(std::max(broj, 0));
}

bool JeBrojSZarezom(const QString& tekst) {
    return !tekst.isEmpty() && std::all_of(tekst.begin(), tekst.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u',';
    });
}

QString IznosURijeci(const QString& valuta, bool decimale, long double iznos) {
    (void)decimale;  // the decimals are written in every case
    const QString v = valuta.toLower();
    // The general number format writes a negative amount with a sign and very
    // large or very small ones in exponent form: none of them is an amount here.
    if (!std::isfinite(iznos) || iznos < 0 || iznos >= 1e15L || (iznos > 0 && iznos < 1e-5L))
        return QStringLiteral("pogrešan unos");
    const DecimalniZapis z = zaokruziDecimalno(iznos, 2);
    if (z.cijelih > 9) return QStringLiteral("unos izvan granica");
    const QString sve = QString::fromLatin1(z.znamenke, z.cijelih + z.decimala);
    const QString cijeli = sve.left(z.cijelih).rightJustified(9, u'0');
    const QString milijuni = cijeli.mid(0, 3), tisuce = cijeli.mid(3, 3),
                  jedinice = cijeli.mid(6, 3);

    QString rezultat;
    if (milijuni == u"001") {
        rezultat += QStringLiteral("milijun");
    } else if (milijuni != u"000") {
        rezultat += TroznamenkastoURijeci(milijuni, false) + QStringLiteral("milijun");
        if (znamenka(milijuni, 2) != 1) rezultat += u'a';
        if (zadnjeDvije(milijuni) == 11) rezultat += u'a';
    }
    if (tisuce == u"001") {
        rezultat += QStringLiteral("tisuću");
    } else if (tisuce != u"000") {
        rezultat += TroznamenkastoURijeci(tisuce, true) + QStringLiteral("tisuć");
        const int dvije = zadnjeDvije(tisuce), zadnja = znamenka(tisuce, 2);
        if (dvije >= 11 && dvije <= 14)
            rezultat += u'a';
        else
            rezultat += (zadnja >= 2 && zadnja <= 4) ? u'e' : u'a';
    }
    if (jedinice != u"000") rezultat += TroznamenkastoURijeci(jedinice, v == u"kn");
    if (cijeli == u"000000000") rezultat = QStringLiteral("nula");

    enum class Rijec { Euro, Kuna, Zarez };
    Rijec rijec = Rijec::Zarez;
    QString valutnaRijec = QStringLiteral("zarez");
    const int dvije = zadnjeDvije(jedinice), zadnja = znamenka(jedinice, 2);
    if (v == u"eur") {
        rijec = Rijec::Euro;
        valutnaRijec =
            (dvije != 11 && zadnja == 1) ? QStringLiteral("euroi") : QStringLiteral("eurai");
    } else if (v == u"kn") {
        rijec = Rijec::Kuna;
        valutnaRijec = (znamenka(jedinice, 1) != 1 && zadnja >= 2 && zadnja <= 4)
                           ? QStringLiteral("kunei")
                           : QStringLiteral("kunai");
    }

    const QString centi = u'0' + sve.right(2);
    const int c = zadnjeDvije(centi), cZadnja = znamenka(centi, 2);
    QString podjedinica;
    switch (rijec) {
        case Rijec::Euro:
            if (c >= 11 && c <= 14)
                podjedinica = QStringLiteral("centi");
            else if (cZadnja == 1)
                podjedinica = QStringLiteral("cent");
            else if (cZadnja >= 2 && cZadnja <= 4)
                podjedinica = QStringLiteral("centa");
            else
                podjedinica = QStringLiteral("centi");
            break;
        case Rijec::Kuna:
            podjedinica = QStringLiteral("lipa");
            break;
        case Rijec::Zarez:
            break;
    }
    rezultat += valutnaRijec;
    if (rijec == Rijec::Zarez && c < 10) rezultat += QStringLiteral("nula");
    rezultat += TroznamenkastoURijeci(centi, rijec == Rijec::Kuna) + podjedinica;
    return rezultat;
}

}  // namespace veltrano
