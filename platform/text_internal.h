// What the system module needs of the text module.
#pragma once

// Frees every font and cached text image (SysShutdown, before the video
// module frees its images).
void TextShutdown();
