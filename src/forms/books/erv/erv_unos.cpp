#include "forms/books/erv/erv_unos.h"

#include <QHash>
#include <algorithm>

#include "forms/books/erv/erv.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/cell_choice.h"
#include "platform/grid/cell_typing.h"

namespace veltrano::erv {
namespace {

using S = QString;

QString vrijemePlus(const QTime& od, int sati) {
    return VrijemeTekst(od.addSecs(sati * 3600));
}

}  // namespace

QStringList VikendIzbori() {
    return {S("subota - radna"), S("nedjelja - radna"), S("subota i nedjelja - radna"),
            S("subota i nedjelja - neradna")};
}

QStringList OpsegIzbori() {
    return {S("- cijeli mjesec      /     svi radnici"),
            S("- cijeli mjesec      /     odabrani radnici"),
            S("- odabrani dani    /     svi radnici"),
            S("- odabrani dani    /     odabrani radnici")};
}

QString OpsegPocetno() {
    return S("Odaberi ...");
}

QString porukaNijeOtvorena() {
    return S("Nije otvorena evidencija.");
}

int RedPostavki(const Grid& a, const QString& sifra) {
    const QString s = sifra.trimmed();
    if (s.isEmpty()) return -1;
    for (int r = kPrviAuto; r < a.rowCount(); ++r)
        if (a.cellView(0, r).trimmed() == s) return r;
    return -1;
}

int UgovoreniSati(const QString& vrijeme) {
    const auto t = CitajVrijeme(vrijeme);
    return t ? t->hour() : 0;
}

RasponUnosa CitajRaspon(const QString& od, const QString& doS) {
    const auto procitaj = [](const QString& tekst, const char* polje) {
        QString t;
        try {
            t = typedTimeCell(tekst.trimmed());
        } catch (const Error& e) {
            throw Error(S("Vrijeme \"%1\": %2").arg(QString::fromLatin1(polje), e.message()));
        }
        if (t.isEmpty())
            throw Error(S("Vrijeme \"%1\" nije upisano.").arg(QString::fromLatin1(polje)));
        return t;
    };
    return {procitaj(od, "od"), procitaj(doS, "do")};
}

void ObrazacErv::kontroleUnosa() {
    kontrole_.add<EditControl>(S("tm_odEvd")).setText(S("8:00"));
    kontrole_.add<EditControl>(S("tm_doEvd")).setText(S("16:00"));
    auto& subote = kontrole_.add<ComboControl>(S("cbSubote"));
    subote.setEditable(true);
    subote.setItems(VikendIzbori());
    subote.setItemIndex(ObaNeradna);
    auto& opseg = kontrole_.add<ComboControl>(S("cb_auto"));
    opseg.setEditable(true);
    opseg.setItems(OpsegIzbori());
    opseg.setText(OpsegPocetno());

    // A cell below the titles shows its whole text as its hint.
    CellRule savjet{CellRange::rows(kRedUkupno, 1 << 20)};
    savjet.textHint = true;
    evidencija_->addRule(savjet);

    CellChoice& izbor = izborCelija();
    izbor.setColumns(kPocetak, kStupciEvidencije - 1);
    // The status label names the worker of the chosen row.
    connect(&izbor, &CellChoice::changed, this, [this] {
        const auto kraj = izborCelija().end();
        if (kraj.found())
            kontrole_.get<LabelControl>(S("lb_radnik"))
                .setText(sg_evidencija().cell(kImeUEvidenciji, kraj.row));
    });
}

CellChoice& ObrazacErv::izborCelija() const {
    return CellChoice::of(sg_evidencija());
}

bool ObrazacErv::bt_unosJedanEvdClick() {
    if (!otvorena()) {
        javi(porukaNijeOtvorena());
        return false;
    }
    RasponUnosa raspon;
    try {
        raspon = CitajRaspon(kontrole_.get<EditControl>(S("tm_odEvd")).text(),
                             kontrole_.get<EditControl>(S("tm_doEvd")).text());
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }
    kontrole_.get<EditControl>(S("tm_odEvd")).setText(raspon.od);
    kontrole_.get<EditControl>(S("tm_doEvd")).setText(raspon.doS);
    const QTime od = *CitajVrijeme(raspon.od);
    const QTime kraj = *CitajVrijeme(raspon.doS);
    const int vikend = kontrole_.get<ComboControl>(S("cbSubote")).itemIndex();
    const bool jedanPoJedan = izborCelija().picking();
    const std::vector<Grid::CellPos> celije = izborCelija().cells();

    // The hours of the range with each worker's own night window, once per worker.
    Grid& g = sg_evidencija();
    QHash<QString, SatiDana> satiRadnika;
    try {
        for (const auto& p : celije) {
            const QString sifra = g.cell(kSifraUEvidenciji, p.row).trimmed();
            if (!satiRadnika.contains(sifra))
                satiRadnika.insert(sifra, SatiRaspona(sifra, od, kraj));
        }
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }

    const Grid& a = sg_auto();
    const QString vremena = u'(' + raspon.od + u'-' + raspon.doS + u')';
    for (const auto& [c, r] : celije) {
        const QStringView dan = g.cellView(kOznakaDana, r);
        const bool subota = dan == u"sub", nedjelja = dan == u"ned";
        if ((vikend == SubotaRadna && nedjelja) || (vikend == NedjeljaRadna && subota) ||
            (vikend == ObaNeradna && (subota || nedjelja))) {
            g.setCell(c, r, {});
            continue;
        }
        const QString sifra = g.cell(kSifraUEvidenciji, r).trimmed();
        const int postavke = RedPostavki(a, sifra);
        const QString raspored = postavke < 0 ? QString() : a.cell(kTjedniRaspored, postavke);
        const int broj = g.cellView(kDan, r).toInt();
        const bool praznik =
            broj > 0 && std::find(praznici_.begin(), praznici_.end(), broj) != praznici_.end();
        // A holiday Saturday of a six-day week counts its hours as a holiday's.
        if (jedanPoJedan && postavke >= 0 && raspored.startsWith(u'6') && subota && praznik) {
            const int radnik = RedRadnika(sg_radnici(), sifra);
            const int n =
                raspored.contains(S("40"))
                    ? 5
                    : (radnik < 0 ? 0 : UgovoreniSati(sg_radnici().cell(kUgovoreniSati, radnik)));
            if (n > 0)
                g.setCell(kBlagdanUEvidenciji, r,
                          S("%1\r\n(%2-%3)").arg(n).arg(raspon.od, vrijemePlus(od, n)));
        }
        const SatiDana& s = satiRadnika[sifra];
        if (c == kPocetak || c == kZavrsetak) {
            g.setCell(kPocetak, r, raspon.od);
            g.setCell(kZavrsetak, r, raspon.doS);
            if (postavke >= 0 && a.cellView(kSmjenskiRad, postavke) == u"DA")
                for (int i = 0; i < 3; ++i)
                    g.setCell(kPrvaSmjenaUEvidenciji + i, r, s.smjene[static_cast<size_t>(i)]);
            g.setCell(kNocUEvidenciji, r, s.noc);
            g.setCell(kUkupnoDana, r, s.ukupno);
        } else if (c == kBlagdanUEvidenciji) {
            g.setCell(c, r, s.ukupno);
            g.setCell(kUkupnoDana, r, s.ukupno);
        } else if (c == kUkupnoDana) {
            g.setCell(c, r, s.ukupno);
        } else {
            g.setCell(c, r, s.ukupno + S("\r\n") + vremena);
        }
    }
    ZbrojiEvidencijuRadnika();
    return true;
}

void ObrazacErv::OdabraneCelijeObrisi() {
    if (!otvorena()) return;
    Grid& g = sg_evidencija();
    for (const auto& [c, r] : izborCelija().cells()) {
        if (c < kPocetak || c >= kUkupnoDana) continue;
        g.setCell(c, r, {});
        if (c == kPocetak || c == kZavrsetak || c == kBlagdanUEvidenciji)
            g.setCell(kUkupnoDana, r, {});
    }
}

void ObrazacErv::SpeedButton2Click() {
    OdabraneCelijeObrisi();
    ZbrojiEvidencijuRadnika();
}

}  // namespace veltrano::erv
