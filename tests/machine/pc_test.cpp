/*
 * Runs a complete emulated PC on a scripted host and checks its interrupts, ports, configuration
 * and keys from outside. Each test makes a temporary directory, then the host, then the machine on
 * both, and works through the Pc reference it gets from that machine. Requests go in through
 * registers, port reads or queued keys; results come back in registers, screen cells, the printer
 * file or the host's record of tones and pauses. Because locals are destroyed in reverse order,
 * the machine goes away before the host and the directory it was built on.
 */
#include "machine/pc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/script/key_notation.h"
#include "frontend/script/script_host.h"
#include "os/hosted_pc.h"
#include "support/temp_dir.h"

namespace machine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Keys in key notation.
std::vector<frontend::ScriptItem> Keys(std::string_view keys) {
  // A parse error marks the test as failed but does not stop it, so the items are returned in
  // either case. The move is written out because a member of a local object is not moved
  // implicitly on return.
  frontend::ParsedScript script = frontend::ParseKeyNotation(keys);
  EXPECT_TRUE(script.Ok());
  return std::move(script.items);
}

// The scripted front end, with no keys yet and 29.2.2024 (a Thursday) as today.
frontend::ScriptHost MakeHost() {
  return frontend::ScriptHost({}, frontend::MakeDate(2024, 2, 29));
}

// Both directories point into the test's own directory, which is where the tests then look for
// LPT1.PRN.
os::HostedPcConfig ConfigIn(const fs::path& dir) {
  os::HostedPcConfig config;
  config.files.currentDir = dir;
  config.files.programDir = dir;
  return config;
}

// Asks interrupt 17h, function 02h, with the port number in DX; the answer replaces the function
// number in AH. The tests treat 0x90 as ready and any other value as not ready.
uint8_t PrinterStatus(Pc& pc, uint16_t port) {
  Registers r;
  r.set_ah(0x02);
  r.dx = port;
  pc.Interrupt(0x17, r);
  return r.ah();
}

TEST(Pc, PrinterStatusOfPortZeroIsReadyWhileTheDeviceFileCanBeAppendedTo) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  EXPECT_EQ(PrinterStatus(pc, 0), 0x90);
}

// Opening can fail in two ways: the directory for the file is missing, or something that is not a
// file already has its name.
TEST(Pc, PrinterStatusIsNotReadyWhenTheDeviceFileCannotBeOpened) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc missingDirOnHost(host, ConfigIn(dir.Path() / "no-such-dir"));
  Pc& missingDir = missingDirOnHost.Pc();
  EXPECT_NE(PrinterStatus(missingDir, 0), 0x90);

  fs::create_directory(dir.Path() / "LPT1.PRN");  // a directory cannot be appended to
  os::HostedPc blockedOnHost(host, ConfigIn(dir.Path()));
  Pc& blocked = blockedOnHost.Pc();
  EXPECT_NE(PrinterStatus(blocked, 0), 0x90);
}

TEST(Pc, OtherPrinterPortsAreNeverReady) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  for (const uint16_t port : {1, 2, 3, 4, 0xFF}) EXPECT_NE(PrinterStatus(pc, port), 0x90) << port;
}

TEST(Pc, PrinterServicePrintsTheCharacterOfAlToTheDeviceFile) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  for (const char ch : std::string("Hi\r\n")) {
    Registers r;
    r.set_ah(0x00);
    r.set_al(static_cast<uint8_t>(ch));
    pc.Interrupt(0x17, r);
    EXPECT_EQ(r.ah(), 0x90);
  }
  // The file is read back through a separate stream while the machine still exists, so buffered
  // characters have to be written out first.
  pc.Lpt1().Flush();
  // Binary mode keeps the carriage return and line feed as they were printed.
  std::ifstream in(dir.Path() / "LPT1.PRN", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "Hi\r\n");
}

TEST(Pc, AnUnknownInterruptChangesNoRegister) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  for (const uint8_t number : {0x00, 0x13, 0x16, 0x21, 0x33, 0xFF}) {
    Registers r;
    r.ax = 0x0200;  // AH=02h means something to both services above
    r.bx = 0x1111;
    r.cx = 0x2222;
    r.dx = 0x0000;
    pc.Interrupt(number, r);
    // The number is converted to int for the failure message, since a stream would write a uint8_t
    // as a character.
    EXPECT_EQ(r.ax, 0x0200) << int{number};
    EXPECT_EQ(r.bx, 0x1111) << int{number};
    EXPECT_EQ(r.cx, 0x2222) << int{number};
    EXPECT_EQ(r.dx, 0x0000) << int{number};
  }
  EXPECT_EQ(pc.Video().ReadCursor().row, 0);
}

TEST(Pc, BellThroughTheTeletypeServiceSoundsTheSpeakerBriefly) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  host.RecordPauses();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  Registers r;
  r.set_ah(0x0E);
  r.set_al(7);
  pc.Interrupt(0x10, r);
  // One bell makes two tone calls, a frequency above 0 and then 0 for silence, with one pause of
  // positive length. Neither pitch nor duration is fixed here.
  ASSERT_EQ(host.Tones().size(), 2u);
  EXPECT_GT(host.Tones()[0].hertz, 0);
  EXPECT_EQ(host.Tones()[1].hertz, 0);
  ASSERT_EQ(host.Pauses().size(), 1u);
  EXPECT_GT(host.Pauses()[0].milliseconds, 0);
  // The bell character must not be drawn as a glyph, so the cell at the cursor's starting place
  // stays blank.
  EXPECT_EQ(pc.Video().CharAt(0, 0), ' ');
}

TEST(Pc, DisplayStatusPortAlternatesAndOtherPortsReadFF) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  std::vector<uint8_t> reads;
  // Only bit 3, the retrace bit, is kept. It changes on each read, and a retrace is counted when
  // it goes from 0 to 8, so four reads make two retraces.
  for (int i = 0; i < 4; ++i) reads.push_back(pc.ReadPort(0x3DA) & 0x08);
  EXPECT_EQ(reads, (std::vector<uint8_t>{0, 8, 0, 8}));
  EXPECT_EQ(pc.Video().Retraces(), 2u);
  EXPECT_EQ(pc.ReadPort(0x3D8), 0xFF);
  EXPECT_EQ(pc.ReadPort(0x60), 0xFF);
}

TEST(Pc, ConfigurationChoosesAdapterAndModelByte) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPcConfig config = ConfigIn(dir.Path());
  config.monochrome = true;
  config.modelByte = 0xFE;
  os::HostedPc pcOnHost(host, config);
  Pc& pc = pcOnHost.Pc();
  EXPECT_EQ(pc.Video().Mode(), 7);
  EXPECT_EQ(pc.Video().ModelByte(), 0xFE);
}

TEST(Pc, KeysComeFromTheHostAndTodayFromItsClock) {
  TempDir dir;
  frontend::ScriptHost host = MakeHost();
  os::HostedPc pcOnHost(host, ConfigIn(dir.Path()));
  Pc& pc = pcOnHost.Pc();
  EXPECT_FALSE(pc.KeyWaiting());
  host.Append(Keys("<polls:1><F1>x"));  // F1 on the next poll of any kind, x when waited for
  EXPECT_TRUE(pc.KeyWaiting());
  // A function key arrives as two codes: 0 first, then 59 for F1. The x that follows is a single
  // code.
  EXPECT_EQ(pc.ReadKeyCode(), 0);
  EXPECT_EQ(pc.ReadKeyCode(), 59);
  EXPECT_EQ(pc.ReadKeyCode(), 'x');
  EXPECT_EQ(pc.TodayDate().year, 2024);
  EXPECT_EQ(pc.TodayDate().weekday, 4);
}

}  // namespace
}  // namespace machine
