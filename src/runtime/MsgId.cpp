#include "runtime/MsgId.h"

const char* MsgIdName(int id) {
    switch (id) {
#define VOSTREL_MSG_ID_NAME(name, number) \
    case number:                          \
        return #name;
        VOSTREL_MSG_ID_TABLE(VOSTREL_MSG_ID_NAME)
#undef VOSTREL_MSG_ID_NAME
        default:
            return "MSG_UNKNOWN";
    }
}
