#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_unos.h"
#include "platform/base/error.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"

namespace veltrano::erv {
namespace {

using S = QString;

// Columns 4 to 28 of a month record's row.
constexpr int kPrviUpisani = kPocetak;
using Dan = std::array<QString, kStupciEvidencije - kPrviUpisani>;

QString& stupac(Dan& d, int c) {
    return d[static_cast<size_t>(c - kPrviUpisani)];
}

// What the fill needs of a worker's settings row, read once per worker.
struct Postavke {
    int red = -1;
    QTime pocetak, zavrsetak;
    QString raspored;
    bool smjenski = false;
};

// One row of the month record from the worker's settings (`AutoDan`):
// Sundays and the Saturdays of a five-day week stay empty, a six-day week of
// 40 hours works a short Saturday of five hours from the start of work, and
// a holiday's hours go into "Blagdan ili neradni dan".
Dan autoDan(const ObrazacErv& m, const QString& sifra, int red, const Postavke& p) {
    Dan d;
    const Grid& g = m.sg_evidencija();
    const Grid& a = m.sg_auto();
    const QStringView oznaka = g.cellView(kOznakaDana, red);
    const QString tjedan = p.raspored.left(10);
    const bool sestDana = tjedan == u"6 dana, 40" || tjedan == u"6 dana, x ";
    if (oznaka == u"ned" || (oznaka == u"sub" && !sestDana)) return d;
    const int broj = g.cellView(kDan, red).toInt();
    const auto& praznici = m.PrazniciMjeseca();
    const bool praznik =
        broj > 0 && std::find(praznici.begin(), praznici.end(), broj) != praznici.end();

    if (oznaka == u"sub" && tjedan == u"6 dana, 40") {
        const QTime kraj = p.pocetak.addSecs(5 * 3600);
        const SatiDana s = m.SatiRaspona(sifra, p.pocetak, kraj);
        stupac(d, kPocetak) = VrijemeTekst(p.pocetak);
        stupac(d, kZavrsetak) = VrijemeTekst(kraj);
        stupac(d, kUkupnoDana) = S("5");
        if (praznik) {
            stupac(d, kBlagdanUEvidenciji) = S("5");
            return d;
        }
        stupac(d, 6) = S("5\r\n(%1-%2)").arg(VrijemeTekst(p.pocetak), VrijemeTekst(kraj));
        stupac(d, kNocUEvidenciji) = s.noc;
        if (p.smjenski)
            for (int i = 0; i < 3; ++i)
                stupac(d, kPrvaSmjenaUEvidenciji + i) = s.smjene[static_cast<size_t>(i)];
        return d;
    }
    stupac(d, kPocetak) = VrijemeTekst(p.pocetak);
    stupac(d, kZavrsetak) = VrijemeTekst(p.zavrsetak);
    if (praznik) {
        stupac(d, kPocetak).clear();
        stupac(d, kZavrsetak).clear();
        stupac(d, kBlagdanUEvidenciji) = a.cell(4, p.red);
    } else {
        // Settings columns 4 to 25 are the record's 6 to 27; the settings'
        // holiday column 7 is not copied.
        for (int c = 4; c <= 25; ++c)
            if (c != 7) stupac(d, c + 2) = a.cell(c, p.red);
    }
    stupac(d, kUkupnoDana) = a.cell(kUkupnoPostavki, p.red);
    return d;
}

}  // namespace

bool ObrazacErv::bt_auto_okClick() {
    if (!otvorena()) {
        javi(porukaNijeOtvorena());
        return false;
    }
    Grid& g = sg_evidencija();
    const Grid& a = sg_auto();
    const int opseg = kontrole_.get<ComboControl>(S("cb_auto")).itemIndex();
    OdabraniRadnici();
    const int prviDan = kal_od().date().day();
    const int zadnjiDan =
        std::max(prviDan, kal_od().endDate().isValid() ? kal_od().endDate().day() : prviDan);
    const bool odabrani = opseg == MjesecOdabrani || opseg == DaniOdabrani;
    const bool dani = opseg == DaniSvi || opseg == DaniOdabrani;

    // Every row of the scope is worked out before any changes: a worker
    // without usable settings stops the fill with the record as it was.
    QHash<QString, std::optional<Postavke>> radnici;
    QStringList neispravni;
    std::vector<std::pair<int, Dan>> redovi;
    for (int r = kPrviDan; r < g.rowCount() && opseg >= 0; ++r) {
        const QString sifra = g.cell(kSifraUEvidenciji, r).trimmed();
        const int dan = g.cellView(kDan, r).toInt();
        if (sifra.isEmpty() || (odabrani && !odabrani_.contains(sifra)) ||
            (dani && (dan < prviDan || dan > zadnjiDan)))
            continue;
        if (!radnici.contains(sifra)) {
            std::optional<Postavke> p;
            const int red = RedPostavki(a, sifra);
            const auto od = CitajVrijeme(a.cell(2, red));
            const auto kraj = CitajVrijeme(a.cell(3, red));
            const QString ime = g.cell(kImeUEvidenciji, r);
            if (red < 0)
                neispravni << S("%1 %2: nema postavki automatskog unosa").arg(sifra, ime);
            else if (!od || !kraj || a.cell(2, red).trimmed().isEmpty() ||
                     a.cell(3, red).trimmed().isEmpty())
                neispravni << S("%1 %2: početak ili završetak rada nije vrijeme").arg(sifra, ime);
            else
                p = Postavke{red, *od, *kraj, a.cell(kTjedniRaspored, red),
                             a.cellView(kSmjenskiRad, red) == u"DA"};
            radnici.insert(sifra, p);
        }
        const std::optional<Postavke>& p = radnici[sifra];
        if (!p) continue;
        try {
            redovi.emplace_back(r, autoDan(*this, sifra, r, *p));
        } catch (const Error& e) {
            neispravni << e.message();
            radnici[sifra].reset();
        }
    }
    if (!neispravni.isEmpty()) {
        neispravni.removeDuplicates();
        javi(S("Evidencija nije popunjena. Radnici bez ispravnih postavki automatskog unosa:\n") +
             neispravni.join(u'\n'));
        return false;
    }
    g.beginUpdate();
    for (const auto& [r, d] : redovi)
        for (int c = kPrviUpisani; c < kStupciEvidencije; ++c)
            g.setCell(c, r, d[static_cast<size_t>(c - kPrviUpisani)]);
    g.endUpdate();
    ZbrojiEvidencijuRadnika();
    const bool spremljeno = bt_spremiClick();
    odaberiStranicu(StrEvidencija);
    Q_EMIT stanjePromijenjeno();
    return spremljeno;
}

}  // namespace veltrano::erv
