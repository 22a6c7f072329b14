#include "common/obrazac/opis_obrasca.h"

namespace veltrano {

// The salary calculator and its coefficient dialog are no catalogue forms:
// the start-up creates them, and the record of employment income opens them.
void registriraj_placa(RegistarObrazaca&) {}

}  // namespace veltrano
