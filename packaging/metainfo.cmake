# Writes the AppStream metainfo from its template:
#   cmake -DTEMPLATE=<in> -DOUTPUT=<xml> -DPROJECT_VERSION=<v> [-DSCREENSHOT_BASE=<url>]
#         [-DSCREENSHOTS=<name.png;...>] -P metainfo.cmake
# AppStream takes screenshots only as web addresses: with SCREENSHOT_BASE (where the pictures of
# docs/ are published) each picture is listed under it; without one the metainfo has none.
set(QVL_METAINFO_SCREENSHOTS "")
if(SCREENSHOT_BASE)
  string(REGEX REPLACE "/+$" "" base "${SCREENSHOT_BASE}")
  string(APPEND QVL_METAINFO_SCREENSHOTS "  <screenshots>\n")
  set(type "default")
  foreach(picture IN LISTS SCREENSHOTS)
    # window-scheme2-brown.png -> "Window, scheme2 brown"
    string(REGEX REPLACE "\\.png$" "" caption "${picture}")
    string(REPLACE "-" " " caption "${caption}")
    string(SUBSTRING "${caption}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${caption}" 1 -1 rest)
    string(APPEND QVL_METAINFO_SCREENSHOTS
           "    <screenshot type=\"${type}\">\n"
           "      <caption>${first}${rest}</caption>\n"
           "      <image>${base}/${picture}</image>\n"
           "    </screenshot>\n")
    set(type "extra")
  endforeach()
  string(APPEND QVL_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
