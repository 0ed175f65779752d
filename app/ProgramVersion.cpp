/*
 * Compiles the contents of ProgramVersion.inc in as the returned expression.
 */
#include "app/ProgramVersion.h"

namespace App {

const char* ProgramVersion() {
    return
#include "ProgramVersion.inc"
        ;
}

}  // namespace App
