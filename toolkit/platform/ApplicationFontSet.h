#pragma once

// Qt registers a face read from memory in fontconfig's set of application fonts. Where that set
// does not exist yet, Qt has fontconfig make it by adding the file ":/non-existent", a name
// relative to the current folder: fontconfig opens whatever lies there and reads it as a font,
// or waits on it for ever when it is a FIFO. Qt 6.4, 6.8 and 6.11 all do so. Called before the
// first face is registered, this makes the set with /dev/null, which no user can replace and
// which holds no font, so that name is not looked up at all (the current folder is the root
// folder by then: StartFolder.h). Without fontconfig it does nothing.
void StartApplicationFontSet();
