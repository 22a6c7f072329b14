#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/grid/grid.h"
#include "platform/rtf/rtf.h"

// The library of the tax administration's opinions on the page "Mišljenja"
// of the reference tables: the archives of the maker's download server and
// their versions, the index of the opinions, the five groups of 1000 opinions
// and the search in a group.
namespace veltrano {

// A group archive smaller than this is taken for a broken download.
inline constexpr qint64 kNajmanjaArhivaMisljenja = 2'500'000;

// The archives in the order of the version table: the index first, then the
// five groups. Names without ".fxc".
const QStringList& MisljenjaArhive();
// The five groups, "0001_1000" to "4001_5000".
const QStringList& MisljenjaGrupe();
// The areas of the filter: "Sve grupe" and the 77 areas.
const QStringList& PodrucjaMisljenja();
// The column choices of the filter, and the grid column of a choice (an
// empty or unknown choice means the number column, 4).
const QStringList& StupciFiltraMisljenja();
int MisljenjaKolonaFiltra(const QString& izbor);
// The tips of the wait window, 1 to 3, with simple bold and colour tags.
QString MisljenjaSavjet(int broj);
// The group of an opinion number: 0 for up to 1000 (0 and below included),
// 1 to 4 for the following thousands, -1 above 5000.
int GrupaMisljenja(int broj);

// A group's text: the plain text of its RTF document (the paragraphs
// joined by '\n', positions as in the document) and, beside it, where each
// paragraph and each run of one format begins, which together give back any
// part of the document. The text is held once: a group takes little more
// than twice its characters in memory, and searches that ignore case map
// each character to upper case as they go.
struct TekstGrupe {
    struct Odlomak {
        qint32 pocetak;  // its first character in the text
        qint32 prviDio;  // its first run in `dijelovi`
        rtf::Align poravnanje;
    };
    struct Dio {
        qint32 pocetak;
        rtf::Format format;
    };
    QString font;
    QString tekst;
    std::vector<Odlomak> odlomci;
    std::vector<Dio> dijelovi;

    static TekstGrupe iz(const rtf::Document& dokument);
    bool ucitana() const { return !odlomci.empty(); }
    // The document from one position up to another (excluded), as
    // rtf::slice gives it of the whole document.
    rtf::Document dio(int od, int do_) const;
};

// What the long steps show in the wait window; each may be left empty.
struct CekanjeMisljenja {
    std::function<void(const QString& tekst)> pokazi;
    std::function<void(const QString& tekst)> tekst;
    std::function<void(int posto)> postotak;
    std::function<void(const QString& html)> savjet;
    std::function<void()> sakrij;
};

class Misljenja {
public:
    Misljenja();

    // The folder of the archives; the tables folder unless a test sets one.
    QString mapa() const;
    void postaviMapu(const QString& mapa) { mapa_ = mapa; }
    void postaviCekanje(CekanjeMisljenja c) { cekanje_ = std::move(c); }
    // Messages for the user (the window shows them in a box).
    void postaviPoruke(std::function<void(const QString&)> p) { poruka_ = std::move(p); }

    // The server's versions: "fxcvrz.txt" into column 1 of sgMslVrz and
    // saved as "fxcvrz_sg.txt". False (column 1 cleared) without internet,
    // without a download server (silently) or on a failure (with a message).
    bool TXT_VRZ_FILES_SKINI();
    // The local versions: each archive's comment into column 0.
    void FXC_VRZ_U_GRID();
    // Downloads every archive for which the server lists a version other
    // than the local one. A downloaded archive replaces the old one only when
    // it opens soundly and holds its member; a failure stops the update and
    // keeps the archives already there. Returns how many were replaced.
    int WWW_FXC_U_PP_FXC();
    // With the index archive not installed and no download server in the
    // settings, the one message that says what is missing and where the
    // server is set; empty otherwise.
    QString porukaNijeInstalirano() const;
    // The index, read once from "misljenja_sdr.fxc" into sg_misljenja.
    // Throws veltrano::Error with a Croatian message.
    void MisljenjaStranica();
    // Loads the groups not yet loaded; false (with the message) when a group
    // archive is missing, too small or not sound.
    bool MisljenjaGrupeUcitaj();
    // One group, from its own archive or else from "Misljenja.fxc".
    // Throws veltrano::Error.
    void MisljenjaGrupaUcitaj(int grupa);

    // The formatted text of opinion n in the group: from its marker "$n$" at
    // the start of a line up to the marker of n + 1, or to the end of the
    // text for the last opinion. Empty with the status "Broj mišljenja nije
    // nađen." when the marker is missing.
    std::optional<rtf::Document> MisljenjePrikazi(int grupa, int broj);
    // The group of the number, loaded when needed, and the opinion; false on
    // an error (the caller shows "Greška 001. ..."). A number above 5000
    // opens nothing and is no error.
    bool MisljenjeOtvori(int broj, std::optional<rtf::Document>& misljenje);

    // The filter of the index.
    struct Filtar {
        QString podrucje = {};
        QString stupac2 = {};
        QString tekst2 = {};
        QString stupac3 = {};
        QString tekst3 = {};
    };
    // Applies the filter, active or not; the status text tells the result.
    void filtriraj(const Filtar& filtar, bool aktivan);

    Grid& sgMslVrz() { return sgMslVrz_; }
    Grid& sg_misljenja() { return sg_misljenja_; }
    const TekstGrupe& grupa(int i) const { return grupe_[size_t(i)]; }
    // Loads a group from a document; for tests and the benchmark.
    void postaviGrupu(int i, rtf::Document dokument);
    QString status() const { return status_; }
    void postaviStatus(const QString& s) { status_ = s; }
    int savjet() const { return savjet_; }

private:
    // Reads a group from its archive into the library.
    void ucitajGrupu(int grupa);
    void poruka(const QString& tekst) const;
    bool preuzmiArhivu(int i);

    QString mapa_;
    CekanjeMisljenja cekanje_;
    std::function<void(const QString&)> poruka_;
    Grid sgMslVrz_;
    Grid sg_misljenja_;
    std::array<TekstGrupe, 5> grupe_;
    QString status_;
    int savjet_ = 1;
};

// The search of a group's text ("Pretraživanje mišljenja").
struct PogodakMisljenja {
    QString odlomak;  // the paragraph with the found words marked
    QString broj;     // the opinion number, empty before any marker
};
struct PretragaMisljenja {
    std::vector<PogodakMisljenja> pogoci;
    QString poruka;  // a message for the user: nothing was searched
    QString status;  // the status text after the search
};
// The mark around a found word, as the result grid shows it.
inline constexpr char16_t kOznakaPocetak[] = u"<FONT color=\"clred\"><b>";
inline constexpr char16_t kOznakaKraj[] = u"</b></font>";

// Searches the text of the group (0 to 4, -1 when none is chosen) for the
// terms: a list "a, b, c" (every term in a paragraph, found through the
// first), one term, or a phrase in double quotation marks. The leading term
// matches case when `velikaSlova`. Stops when more paragraphs than `granica`
// were found. `korak` is called with the count after each paragraph.
PretragaMisljenja PretraziMisljenja(const TekstGrupe* grupa, int indeksGrupe,
                                    const QString& pojmovi, bool velikaSlova, int granica,
                                    const std::function<void(int)>& korak = {});

}  // namespace veltrano
