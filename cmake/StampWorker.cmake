# Writes the service worker into the build with the build's identity (a hash of what it caches),
# so a new build replaces the old cache and an unchanged one keeps it.
set(id "")
foreach(f perfect-torque.js perfect-torque.wasm perfect-torque-script.js perfect-torque-script.wasm content.js content.data
          index.html)
  file(SHA256 ${DIST}/${f} h)
  string(APPEND id ${h})
endforeach()
string(SHA256 id "${id}")
string(SUBSTRING ${id} 0 16 id)
file(READ ${SRC} text)
string(REPLACE "@BUILD_ID@" "${id}" text "${text}")
file(WRITE ${DIST}/sw.js "${text}")
