# The driver package a user installs, in build/package/: the four DLLs, the resource DLLs (built
# there), the model description and data files, and the INF that names every one of them
# (tools/gen_inf.py). The test set-up and the main job install the driver from this folder.
set(NOVX_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(NOVX_PACKAGE_DLLS novxui novxgr novxexc novxmdl64)
set(NOVX_PACKAGE_RESOURCES NQ48UIUS.dll NQ48UIGM.dll NQ48UIFR.dll NQ48CIXX.dll)
set(NOVX_PACKAGE_DATA NQ48C170.dat NQ48R170.nsb NQ48P171.nsd NQ48P172.nsd NQ48Q171.nsq
  NQ48E172.ini NQINST.INI)
set(NOVX_PACKAGE_INF ${NOVX_PACKAGE_DIR}/novx.inf)

set(copied)
set(names)
foreach(dll IN LISTS NOVX_PACKAGE_DLLS)
  list(APPEND copied ${NOVX_PACKAGE_DIR}/${dll}.dll)
  list(APPEND names ${dll}.dll)
  add_custom_command(OUTPUT ${NOVX_PACKAGE_DIR}/${dll}.dll
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${dll}> ${NOVX_PACKAGE_DIR}/${dll}.dll
    DEPENDS $<TARGET_FILE:${dll}> ${dll} VERBATIM)
endforeach()
foreach(data IN LISTS NOVX_PACKAGE_DATA)
  list(APPEND copied ${NOVX_PACKAGE_DIR}/${data})
  list(APPEND names ${data})
  add_custom_command(OUTPUT ${NOVX_PACKAGE_DIR}/${data}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/common/data/${data} ${NOVX_PACKAGE_DIR}/${data}
    DEPENDS ${CMAKE_SOURCE_DIR}/common/data/${data} VERBATIM)
endforeach()
list(APPEND names ${NOVX_PACKAGE_RESOURCES})
add_custom_command(OUTPUT ${NOVX_PACKAGE_INF}
  COMMAND ${NOVX_PYTHON} ${CMAKE_SOURCE_DIR}/tools/gen_inf.py ${NOVX_PACKAGE_INF} ${NOVX_VERSION} ${names}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_inf.py ${CMAKE_SOURCE_DIR}/common/core/sys_model.cpp
  VERBATIM)
add_custom_target(novx_package ALL DEPENDS ${copied} ${NOVX_PACKAGE_INF})
add_dependencies(novx_package novx_resources)
