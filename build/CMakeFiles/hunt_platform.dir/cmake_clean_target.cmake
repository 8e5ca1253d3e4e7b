file(REMOVE_RECURSE
  "libhunt_platform.a"
)
