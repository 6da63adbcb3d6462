// A module of another contract than kov-zones: its offset function has
// another name, as a module of an older or newer suite would.
extern "C" __attribute__((visibility("default"))) int kov_zones_offset_v0(const char* zone,
                                                                          int* minutesEast) {
  return zone != nullptr && minutesEast != nullptr ? 0 : -1;
}
