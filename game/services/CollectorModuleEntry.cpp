// The entry point of the collector module (perfect-torque-collector.so): the HTTP(S) client and
// its TLS libraries are loaded only when a collector is configured (CollectorModule).
#include "game/services/HttpCollectorTransport.h"

extern "C" __attribute__((visibility("default"))) game::ICollectorTransport* pt_collector_transport_new(
    const char* url, double timeoutSeconds) {
  return new game::HttpCollectorTransport(url ? url : "", timeoutSeconds);
}
