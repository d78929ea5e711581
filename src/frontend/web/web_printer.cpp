/*
 * Writes each job to the file and collects it in job_, which EndJob names, lays out and hands to
 * the page.
 */
#include "frontend/web/web_printer.h"

#include <utility>

#include "frontend/web/page_bridge.h"
#include "frontend/web/print_layout.h"

namespace web {

WebPrinter::WebPrinter(std::filesystem::path file) : file_(std::move(file), {}) {}

void WebPrinter::Write(std::string_view bytes) {
  file_.Write(bytes);
  job_.append(bytes);
}

void WebPrinter::EndJob() {
  file_.EndJob();
  if (job_.empty()) return;
  ++jobs_;
  PagePrintJob(PrintJobName(info_, jobs_), LayOutJob(job_, info_.kind), job_);
  job_.clear();
  // Without this, a following undescribed job would inherit this title and kind.
  info_ = {};
}

}  // namespace web
