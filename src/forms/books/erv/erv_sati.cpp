/*
 * Turns times of day into hours and into the text of hours cells. SatiRaspona leads the chain: it
 * cuts a worked range against the night and shift windows with Preklapanje, and CelijaSati writes
 * the stretches. SatiIzCelije and ZbrojTekst go the other way, reading cells and writing sums.
 * Nothing is kept between calls.
 */
#include "forms/books/erv/erv_sati.h"

#include <algorithm>
#include <cmath>

#include "platform/grid/grid_match.h"

namespace veltrano::erv {
namespace {

constexpr int kMinutaDana = 24 * 60;

// An end before the start lies on the next day: 22:00 to 6:00 is 1440 - 1320 + 360 = 480 minutes.
// Equal times give 1440, so a caller that means an empty window must test for that first.
int trajanje(int od, int kraj) {
    return kraj > od ? kraj - od : kMinutaDana - od + kraj;
}

}  // namespace

int MinuteDana(const QTime& t) {
    return t.hour() * 60 + t.minute();
}

QString SatiTekst(int minute) {
    // Hundredths rounded half away from zero, in whole numbers.
    const bool minus = minute < 0;
    // 490 minutes give (98000 + 60) / 120 = 817 hundredths, written "8,17".
    const int stotinke = (std::abs(minute) * 200 + 60) / 120;
    QString t = QString::number(stotinke / 100);
    const int ostatak = stotinke % 100;
    if (ostatak != 0) {
        t += u',';
        t += ostatak % 10 == 0 ? QString::number(ostatak / 10)
                               : QStringLiteral("%1").arg(ostatak, 2, 10, QLatin1Char('0'));
    }
    return minus ? u'-' + t : t;
}

std::optional<double> SatiIzCelije(QStringView tekst) {
    // Read in place: a month's totals read some hundred thousand cells.
    qsizetype kraj = 0;
    while (kraj < tekst.size() && tekst[kraj] != u'\r' && tekst[kraj] != u'\n') ++kraj;
    const QStringView prvi = tekst.first(kraj).trimmed();
    if (prvi.isEmpty()) return 0.0;
    return cellNumber(prvi);
}

QString ZbrojTekst(double sati) {
    const qint64 stotinke = std::llround(std::abs(sati) * 100);
    QString t = QString::number(stotinke / 100);
    const int ostatak = static_cast<int>(stotinke % 100);
    if (ostatak != 0)
        t +=
            u',' + (ostatak % 10 == 0 ? QString::number(ostatak / 10)
                                      : QStringLiteral("%1").arg(ostatak, 2, 10, QLatin1Char('0')));
    // A tiny negative sum that rounds to zero is written "0", without a minus.
    return sati < 0 && stotinke != 0 ? u'-' + t : t;
}

QString CelijaSati(const std::vector<Odsjecak>& odsjecci) {
    if (odsjecci.empty()) return {};
    int minute = 0;
    QString vremena;
    for (const Odsjecak& o : odsjecci) {
        minute += o.kraj - o.od;
        // QTime::addSecs wraps at midnight, so an end at minute 1800 is shown as 6:00.
        vremena += QStringLiteral("\r\n(%1-%2)")
                       .arg(VrijemeTekst(QTime(0, 0).addSecs(o.od * 60)),
                            VrijemeTekst(QTime(0, 0).addSecs(o.kraj * 60)));
    }
    return SatiTekst(minute) + vremena;
}

std::vector<Odsjecak> Preklapanje(const QTime& od, const QTime& kraj, const QTime& pocetak,
                                  const QTime& zavrsetak) {
    const int p = MinuteDana(pocetak);
    const int z = MinuteDana(zavrsetak);
    if (p == z) return {};
    const int f = MinuteDana(od);
    const int t = MinuteDana(kraj);
    const int dulj = trajanje(p, z);
    if (f == t) return {{p, p + dulj}};
    const int krajRaspona = f + trajanje(f, t);
    std::vector<Odsjecak> rez;
    // The window is tried from the day before to the day after. Work from 5:00 to 13:00 meets a
    // 22:00 to 6:00 night only with dan = -1, where the window is -120 to 360 and the overlap 300
    // to 360, one hour.
    for (int dan = -1; dan <= 1; ++dan) {
        const int a = std::max(f, p + dan * kMinutaDana);
        const int b = std::min(krajRaspona, p + dulj + dan * kMinutaDana);
        if (b > a) rez.push_back({a, b});
    }
    return rez;
}

SatiDana SatiRaspona(const QTime& od, const QTime& kraj, const QTime& nocOd, const QTime& nocDo,
                     const Smjene& smjene) {
    SatiDana s;
    const int f = MinuteDana(od);
    const int t = MinuteDana(kraj);
    s.ukupno = SatiTekst(f == t ? kMinutaDana : trajanje(f, t));
    s.noc = CelijaSati(Preklapanje(od, kraj, nocOd, nocDo));
    const std::array<QTime, 3> pocetci = {smjene.prva, smjene.druga, smjene.treca};
    for (size_t i = 0; i < 3; ++i)
        s.smjene[i] = CelijaSati(Preklapanje(od, kraj, pocetci[i], pocetci[(i + 1) % 3]));
    return s;
}

}  // namespace veltrano::erv
