#pragma once

class QString;

namespace controls {

// A caption as it is shown and read out: without the marks of its accelerator letter. As Qt
// draws a caption, "&&" stands for "&", and a lone "&" at the end shows nothing.
QString WithoutAcceleratorMarks(const QString &caption);

} // namespace controls
