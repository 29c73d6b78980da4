#pragma once
#include "adminoptions.h"

#include <QTextStream>

namespace admin {

// The password of every demo teacher and student.
inline constexpr char kDemoPassword[] = "pass";

// mirthel-admin demo: fills the database named by options.db with a demo
// school. Each student's history is taken test by test through the drill
// engine's marking path, as the test page takes it, in one transaction per
// student. Throws db::Error or AdminError on failure.
void runDemo(const Options& options, QTextStream& out);

} // namespace admin
