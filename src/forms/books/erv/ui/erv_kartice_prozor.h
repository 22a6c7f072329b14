#pragma once

class QWidget;

namespace veltrano::erv {

class ObrazacErv;

// The records' three cards, modal, placed 40 pixels below and 300 right of
// the records window's top left corner, released when they close: the
// company card, the worker card and the automatic-settings card.
void OtvoriKarticuDrustva(ObrazacErv& erv, QWidget* prozor);
void OtvoriKarticuRadnika(ObrazacErv& erv, QWidget* prozor);
void OtvoriKarticuAuto(ObrazacErv& erv, QWidget* prozor);

}  // namespace veltrano::erv
