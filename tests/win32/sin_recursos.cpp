// A module without resources, for the icon routine to find nothing in.
int main() { return 0; }
