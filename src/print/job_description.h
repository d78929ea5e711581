#pragma once
// How each printed calendar describes its print job to the printer's destination: its kind,
// year, month or pass, the paper the user was asked to load, and a German title.
#include <cstdint>

#include "machine/print_destination.h"

namespace print {

machine::PrintJobInfo OverviewJob(int16_t year);
// month: 1 ... 12.
machine::PrintJobInfo MonthJob(int16_t year, int16_t month);
machine::PrintJobInfo AppointmentJob(int16_t year);
// pass: 1 or 2, one sheet each.
machine::PrintJobInfo DeskJob(int16_t year, int16_t pass);

}  // namespace print
