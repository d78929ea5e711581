/*
 * Routes the program's machine calls to the video BIOS, the printer and the front end. Interrupt
 * picks the service by number and lets it work on the caller's registers. Waits show the screen
 * through Host::Present before they block, so the user sees the current state.
 */
#include "machine/pc.h"

namespace machine {

Pc::Pc(Host& host, PcConfig config, const FileService& files, PrintDestination& printer)
    : host_(host), video_(config.monochrome), files_(files), printer_(printer) {
  video_.SetModelByte(config.modelByte);
  // The lambda keeps a pointer to this Pc, which stays valid because a Pc can be neither copied
  // nor moved.
  video_.onBell = [this] {
    ToneOn(kBeepHertz);
    Pause(kBeepMs);
    ToneOff();
  };
}

void Pc::Interrupt(uint8_t number, Registers& regs) {
  switch (number) {
    case 0x10:
      video_.Dispatch(regs);
      break;
    case 0x17:
      PrinterService(regs);
      break;
    default:
      break;
  }
}

// INT 17h: AH=00h print the character in AL, AH=01h initialise, AH=02h read status;
// DX is the port, the status comes back in AH.
void Pc::PrinterService(Registers& regs) {
  const uint16_t port = regs.dx;
  switch (regs.ah()) {
    case 0x00:
      // A character for another port, or for a printer that is not ready, is dropped; the caller
      // learns of it only from the status in AH.
      if (printer_.Status(port) == printer_status::kReady && port == 0) {
        const char ch = static_cast<char>(regs.al());
        printer_.Write(std::string_view(&ch, 1));
      }
      regs.set_ah(printer_.Status(port));
      break;
    case 0x01:
    case 0x02:
      regs.set_ah(printer_.Status(port));
      break;
    default:
      break;
  }
}

bool Pc::KeyWaiting(int waitMs) {
  if (!keys_.Empty()) return true;
  if (waitMs > 0) host_.Present(*this);
  host_.PollInput(keys_, waitMs);
  return !keys_.Empty();
}

uint8_t Pc::ReadKeyCode() {
  // PollInput may come back without a key, so the buffer is tested again before Pop, which needs a
  // code in it.
  while (keys_.Empty()) {
    host_.Present(*this);
    host_.PollInput(keys_, -1);
  }
  return keys_.Pop();
}

void Pc::Pause(int milliseconds) {
  host_.Present(*this);
  host_.Sleep(milliseconds);
}

}  // namespace machine
