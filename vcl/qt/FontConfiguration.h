#pragma once
// Back-end header: the system's font configuration, read ahead while the application starts.

namespace vcl::qt {

// Fontconfig reads and parses its configuration files the first time a face is looked
// for: about a quarter of the start-up, which the windows need only when they measure
// their first caption. The reading starts on a thread of its own before Qt's application
// is made, and the first use of the font database waits for it. Harmless if Qt asks
// fontconfig itself meanwhile: its start is safe on several threads at once.
void startReadingFontConfiguration();
void awaitFontConfiguration();

} // namespace vcl::qt
