#pragma once

namespace App {

// "siegedrop <release>+<source revision>": two builds that may play differently differ here.
const char* ProgramVersion();

}  // namespace App
