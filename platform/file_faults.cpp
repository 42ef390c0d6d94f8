/*
 * Every call returns the same FileFaults, made on first use.
 */
#include "platform/file_faults.h"

FileFaults& fileFaults() {
    static FileFaults faults;
    return faults;
}
