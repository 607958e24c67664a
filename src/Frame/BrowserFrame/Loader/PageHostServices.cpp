/*
 * Keeps one set of callbacks, built empty on first use.
 */
#include "Frame/BrowserFrame/Loader/PageHostServices.h"

namespace Quillmead::Vostrel {

PageHostServices& GetPageHostServices() {
    static PageHostServices services;
    return services;
}

}  // namespace Quillmead::Vostrel
