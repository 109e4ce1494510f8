// An empty program that does no work and returns zero.
int main(){}
