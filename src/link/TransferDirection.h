// Which way a transfer moves the image: from the radio into the program, or
// from the program into the radio.
#pragma once

namespace vmr {

enum class TransferDirection { Read, Write };

} // namespace vmr
