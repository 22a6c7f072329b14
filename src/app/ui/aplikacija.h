#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTranslator;

namespace veltrano {

class TRegistr;

// The start-up of the program: the main window, and the shared windows,
// each made when it is first needed and kept until the program ends.
//
// Only the main window is made at start, with what its first page shows.
// Every other start-up window is made when something first asks for it
// (after the settings window, whose preparation reads the settings they all
// take), so a start reads no client database and draws no picture of a
// window not shown, and a click after the main window is painted is
// answered at once. Messages of a window's preparation appear when it is made.
class Aplikacija : public QObject {
    Q_OBJECT
public:
    Aplikacija();
    ~Aplikacija() override;

    // The whole start at once, every start-up window made, the main window
    // not shown.
    void pokreni();
    // For packaging and the install test: starts up as pokreni() does, shows
    // nothing, prints the program's folder and whatever is missing there or
    // went wrong; 0 when nothing did, else 1.
    int provjeriPodatke();
    // Makes and prepares the main window.
    void zapocni();
    // Shows the main window.
    void prikazi();
    // Makes every start-up window not made yet, in their order.
    void dovrsi();
    // Makes the start-up window of that instance when it is not made yet.
    void pripremiDo(const QString& instanca);
    // Every start-up window is made.
    bool sviNapravljeni() const;

    TRegistr* registr() const;
    // The instance names in the order they were created.
    const QStringList& redoslijed() const { return redoslijed_; }

private:
    // Qt's own texts in Croatian: file dialogs, the print preview, the
    // buttons of message boxes.
    std::unique_ptr<QTranslator> prijevodQt_;
    // When the program started, by the system's clock as file times are.
    QDateTime pocetak_;
    void ukloniOstatkePrekida() const;
    struct Korak {
        QString instanca;
        QString naslov;
        enum class Stanje { Ceka, UTijeku, Gotov } stanje = Stanje::Ceka;
    };
    void napravi(Korak& korak);

    QPointer<TRegistr> registr_;
    std::vector<QPointer<QWidget>> prozori_;
    QStringList redoslijed_;
    std::vector<Korak> koraci_;
};

}  // namespace veltrano
