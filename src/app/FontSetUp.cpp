#include "app/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace Quillmead::Vostrel {

FontSetUp::FontSetUp() {
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: the toolkit sets the library up itself when it first needs a font.
    }
}

FontSetUp::~FontSetUp() {
    Wait();
}

void FontSetUp::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace Quillmead::Vostrel
