// Laid out by hand, not as clang-format would: the check must find it.
int   sum( int a,int b ) { return a+b; }
