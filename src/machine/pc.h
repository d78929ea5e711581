#pragma once
// The emulated PC: video adapter and BIOS, keyboard buffer, speaker, clock and the parallel
// printer port. Everything above the screen layer reaches the machine through this object.
// A front end (Host) supplies the display, keys, sound and time; the host system supplies
// the DOS files (FileService) and where the printer's bytes go (PrintDestination).
#include <cstdint>

#include "machine/file_service.h"
#include "machine/host.h"
#include "machine/key_buffer.h"
#include "machine/print_destination.h"
#include "machine/printer.h"
#include "machine/video_bios.h"

namespace machine {

struct PcConfig {
  bool monochrome = false;  // a monochrome adapter starts in mode 7
  uint8_t modelByte = 0xFC;
};

class Pc {
 public:
  // files and printer must outlive the PC.
  Pc(Host& host, PcConfig config, const FileService& files, PrintDestination& printer);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  VideoBios& Video() { return video_; }
  const VideoBios& Video() const { return video_; }
  KeyBuffer& Keys() { return keys_; }
  Printer& Lpt1() { return printer_; }
  const FileService& Files() const { return files_; }
  Host& GetHost() { return host_; }

  // A software interrupt: 10h video, 17h printer; any other number changes no register.
  void Interrupt(uint8_t number, Registers& regs);
  // An input port: 3DAh is the display status port; others read as FFh.
  uint8_t ReadPort(uint16_t port) { return port == 0x3DA ? video_.ReadStatusPort() : 0xFF; }

  // True when a key code is in the buffer. With waitMs > 0 the front end may block that
  // long for a key first (used by polling loops so that they do not spin).
  bool KeyWaiting(int waitMs = 0);
  // The next key code; waits for one when the buffer is empty.
  uint8_t ReadKeyCode();

  // Shows the screen as it is now, for a wait that reads no key.
  void Present() { host_.Present(*this); }
  void ToneOn(int hertz) { host_.Tone(hertz); }
  void ToneOff() { host_.Tone(0); }
  void Pause(int milliseconds);
  CalendarDate TodayDate() { return host_.Today(); }

 private:
  void PrinterService(Registers& regs);

  Host& host_;
  VideoBios video_;
  KeyBuffer keys_;
  const FileService& files_;
  Printer printer_;
};

}  // namespace machine
