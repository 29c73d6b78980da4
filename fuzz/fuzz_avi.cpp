// The animation clip reader: any bytes as an AVI file.
#include "fuzzsupport.h"
#include "forms/aviplayer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    media::AviClip clip;
    if (!clip.loadData(fuzz::bytes(data, size))) {
        if (!clip.isNull() || clip.errorString().isEmpty())
            std::abort(); // a refused clip holds nothing and says why
        return 0;
    }
    if (clip.framePeriodUs() <= 0 || clip.frameSize().isEmpty())
        std::abort();
    // The player paints every frame: each must be whole.
    for (int i = 0; i < clip.frameCount(); ++i) {
        const QImage& frame = clip.frame(i);
        if (frame.isNull())
            std::abort();
        (void)frame.pixel(frame.width() - 1, frame.height() - 1);
    }
    return 0;
}
