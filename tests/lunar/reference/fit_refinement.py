#!/usr/bin/python3
"""How kL0Refinement in platform/lunar/astro.cpp was derived. Build the helper
    g++ -O2 -std=c++20 -I<repo> longitude_probe.cpp <repo>/platform/lunar/astro.cpp -o parts
from astro.cpp with kL0Refinement and kRefinementPoly emptied (zeros), then run
    python3 fit_refinement.py 50
It samples 1858-2110 every half day, takes the difference between the
ephemeris (python3-erfa: epv00, pmat06, obl06) and our geometric longitude, and
finds the strongest periodic terms one by one (FFT peak, refined frequency,
joint least squares with a quadratic in tau)."""
warnings.filterwarnings("ignore")
step=0.5
jds=np.arange(2400000.5,2492000.5,step)   # 1858..2110
def mine_geo(jds):
    out=np.array(subprocess.run(['./parts'],input="\n".join("%.6f"%j for j in jds),capture_output=True,text=True).stdout.split(),float).reshape(-1,2)
    return out
def truth(jds):
    pvh,pvb=erfa.epv00(jds,0.0); p=-pvh['p']
    rp=erfa.pmat06(jds,0.0); q=np.einsum('nij,nj->ni',rp,p); eps=erfa.obl06(jds,0.0)
    geo=np.degrees(np.arctan2(q[:,1]*np.cos(eps)+q[:,2]*np.sin(eps),q[:,0])); r=np.linalg.norm(p,axis=1)
    return geo,r
out=mine_geo(jds); geo,r=truth(jds)
mine=out[:,0]-out[:,1]+20.4898/3600/r+0.09033/3600
dg=((geo-mine+180)%360-180)*3600
np.save("dg_uniform.npy",dg)
print("before: max %.3f rms %.3f"%(abs(dg).max(),np.sqrt((dg**2).mean())))

N=len(dg); pad=8
freqs=[]
base=[np.ones_like(tau),tau,tau**2]
def fitall(fr):
    M=np.vstack(base+[g(f*tau) for f in fr for g in (np.cos,np.sin)]).T
    c=np.linalg.lstsq(M,dg,rcond=None)[0]; return c, dg-M@c
c,res=fitall([])
w=np.hanning(N)
for it in range(int(__import__('sys').argv[1])):
    S=np.abs(np.fft.rfft(res*w,N*pad))
    fc=np.fft.rfftfreq(N*pad,d=step)*2*math.pi*365250
    S[fc<15]=0
    i=S.argmax(); f=fc[i]
    fs=np.linspace(f-3,f+3,61)
    A=[abs(np.sum(res*np.exp(-1j*x*tau))) for x in fs]; f=fs[int(np.argmax(A))]
    freqs.append(f); c,res=fitall(freqs)
    print(it,"f=%.2f max %.3f rms %.3f"%(f,abs(res).max(),np.sqrt((res**2).mean())))
print("poly",c[:3])
terms=[]
for i,f in enumerate(freqs):
    a,b=c[3+2*i],c[4+2*i]; amp=math.hypot(a,b)/3600*math.pi/180*1e8; ph=math.atan2(-b,a)%(2*math.pi)
    terms.append((amp,ph,f))
for t in sorted(terms,reverse=True): print("    {%.1f, %.4f, %.2f},"%t)
