#pragma once

namespace veltrano {

class ControlRegistry;
struct OpisObrasca;

// The controls the pages' field tables and documents name, added to the
// registry before the pages' engines are made, so that an engine finds them
// and only connects its handlers. The frame builds a window's controls so.
void dodajKontroleStranica(ControlRegistry& kontrole, const OpisObrasca& opis);

}  // namespace veltrano
