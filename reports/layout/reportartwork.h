#pragma once
#include <QImage>
#include <QString>

// The pictures the report layouts name, drawn here rather than shipped as
// files:
//   "banner"             the product banner at the head of the list
//                        reports (886 x 195 pixels);
//   "certificateBanner"  the ribbon across the top of a certificate
//                        (1593 x 375 pixels, the shape of its band);
//   "selectionSide"      the report dialog's side picture (208 x 608).
// Each is drawn once (for each language its words are shown in) and
// shared, so a document that shows it on every page holds it once. An unknown name gives a null image.
namespace reports {

QImage reportArtwork(const QString& name);

} // namespace reports
